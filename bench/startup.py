#!/usr/bin/env python3
"""Times the start-up of the sheet against an empty window of the same kind.

Runs the start-up programs in turn (floor, widgets, sheet, floor, ...) as whole processes
on a real X server, each exiting after its first paint, and prints the median wall time and
the peak resident memory of each, and the ratios to the floor: an empty window showing one
caption. The widgets program, where given, builds the sheet's widgets alone. Starts Xvfb
with the openbox window manager when no display is set, so that every window is maximized
as on a desktop.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, env):
    start = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{program} failed with status {process.returncode}")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0  # ms, MiB


def start_xvfb():
    if shutil.which("Xvfb") is None:
        sys.exit("no display is set and Xvfb is not installed")
    for number in range(90, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            break
    display = f":{number}"
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            break
        time.sleep(0.05)
    else:
        server.kill()
        sys.exit("Xvfb did not start")
    manager = None
    if shutil.which("openbox") is not None:
        manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)  # until it manages the screen
    return [p for p in (manager, server) if p is not None], display


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("floor")
    parser.add_argument("sheet")
    parser.add_argument("--widgets", help="the sheet's widgets alone")
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()

    env = dict(os.environ)
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="holecraft-runtime-"))
    os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
    servers = []
    if not env.get("DISPLAY") or env.get("QT_QPA_PLATFORM", "xcb") != "xcb":
        servers, env["DISPLAY"] = start_xvfb()
        env["QT_QPA_PLATFORM"] = "xcb"
    programs = {"floor": args.floor, "sheet": args.sheet}
    if args.widgets:
        programs["widgets"] = args.widgets
    runs = {name: [] for name in programs}
    try:
        for program in programs.values():  # warm the caches once for all
            run_once(program, env)
        for _ in range(args.runs):
            for name, program in programs.items():
                runs[name].append(run_once(program, env))
    finally:
        for server in servers:
            server.terminate()
            server.wait()

    floor_ms = statistics.median(t for t, _ in runs["floor"])
    for name in programs:
        ms = statistics.median(t for t, _ in runs[name])
        print(f"startup_{name}_ms {ms:.1f}")
        print(f"{name}_peak_mib {max(m for _, m in runs[name]):.1f}")
        if name != "floor":
            print(f"startup_{name}_ratio {ms / floor_ms:.2f}")


if __name__ == "__main__":
    main()
