#!/usr/bin/env python3
"""Closes Holecraft as a user does, with Alt+F4 in a real window manager (openbox on a private
Xvfb), keyboard only, through xdotool.

A sheet with nothing typed closes without a question. Once a par is typed, Alt+F4 asks
first: Escape (Cancel) keeps the window open, and Enter (Save) runs SAVE, whose name is typed,
and closes once the course is saved.

Usage: close_check.py HOLECRAFT
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30  # seconds for any one step, generous for a sanitized build on a busy machine


def fail(why):
    sys.exit("FAIL: " + why)


def start_display(screen="1600x1000"):
    for tool in ("Xvfb", "openbox", "xdotool"):
        if shutil.which(tool) is None:
            fail(f"{tool} is not installed")
    # Xvfb picks a free display itself and says which: two checks that run at once would
    # otherwise both take the first number that looks free, and one server would fail.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               screen + "x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    deadline = time.monotonic() + TIMEOUT
    said = b""
    while not said.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 64) if ready else b""
        if not chunk:
            os.close(read_end)
            server.kill()
            fail("Xvfb did not start")
        said += chunk
    os.close(read_end)
    display = ":" + said.decode().strip()
    env = dict(os.environ, DISPLAY=display)

    def answers(*query):
        return subprocess.run(["xdotool", *query], env=env, capture_output=True,
                              timeout=TIMEOUT).returncode == 0

    # The socket is there before the server takes connections; openbox started too soon
    # cannot open the display and ends at once.
    while not answers("getdisplaygeometry"):
        if time.monotonic() > deadline or server.poll() is not None:
            server.kill()
            fail("Xvfb did not take connections")
        time.sleep(0.05)
    manager = None
    # A window mapped before the manager runs is never shown as managed: wait until it
    # answers for the desktops it keeps. A manager that ended early is started again.
    while not answers("get_num_desktops"):
        if manager is None or manager.poll() is not None:
            manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        if time.monotonic() > deadline:
            manager.kill()
            server.kill()
            fail("openbox did not start")
        time.sleep(0.05)
    return [manager, server], display


class Desktop:
    def __init__(self, display, folder, first_start=False):
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=folder,
                        XDG_RUNTIME_DIR=folder, XDG_CONFIG_HOME=os.path.join(folder, ".config"),
                        LC_ALL="C.UTF-8")
        self.folder = folder
        if not first_start:
            # As after the first start, whose hint by CALC only the check of it wants. The
            # program names no organization, so Qt keeps its settings under this one.
            settings = os.path.join(self.env["XDG_CONFIG_HOME"], "Unknown Organization")
            os.makedirs(settings, exist_ok=True)
            with open(os.path.join(settings, "Holecraft.conf"), "w") as conf:
                conf.write("[hints]\nseasonShown=true\n")

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=TIMEOUT)
        return done.stdout.split()

    def windows(self, name):
        return self.xdotool("search", "--onlyvisible", "--name", name)

    def waited(self, condition, seconds=TIMEOUT):
        """Whether the condition came within the seconds."""
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def wait_for(self, what, condition):
        if not self.waited(condition):
            fail("waited in vain for " + what)

    def wait_active(self, what, name):
        """Waits until a window of that name is shown and has the keyboard."""
        def active():
            shown = self.windows(name)
            focused = self.xdotool("getactivewindow")
            return bool(shown) and bool(focused) and focused[0] in shown
        self.wait_for(what + " to have the keyboard", active)

    def activate(self, what, name):
        """Gives the keyboard to the window of that name, once it is shown: a window the
        manager maps again (as it maximizes it, say) may be missing from one search to the
        next, so each try searches afresh."""
        def active():
            shown = self.windows(name)
            if not shown:
                return False
            focused = self.xdotool("getactivewindow")
            if focused and focused[0] in shown:
                return True
            self.xdotool("windowactivate", shown[0])
            return False
        self.wait_for(what + " to have the keyboard", active)

    def keys(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)

    def open(self, program):
        holecraft = subprocess.Popen([program], cwd=self.folder, env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        def shown():
            if holecraft.poll() is not None:
                fail(f"Holecraft ended at once: {holecraft.stderr.read()}")
            return len(self.windows("^Holecraft$")) == 1

        self.wait_for("the window Holecraft", shown)
        self.activate("the window Holecraft", "^Holecraft$")
        return holecraft

    def close_unasked(self, holecraft):
        """Presses Alt+F4 on a window that should close without a question. A key pressed
        as the window manager has only just started may reach no window (seen once on a busy
        machine): where neither the window closed nor a question came, it is pressed again."""
        self.keys("alt+F4")
        if not self.waited(lambda: holecraft.poll() is not None
                           or len(self.windows("^Holecraft$")) != 1, seconds=5):
            self.keys("alt+F4")

    def closed(self, holecraft, what):
        try:
            status = holecraft.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            shown = [" ".join(self.xdotool("getwindowname", window))
                     for window in self.xdotool("search", "--onlyvisible", "--name", ".")]
            holecraft.kill()
            fail(f"{what}: Holecraft did not close; the windows shown: {shown}")
        if status != 0:
            fail(f"{what}: Holecraft ended with status {status}: {holecraft.stderr.read()}")


def main():
    program = os.path.abspath(sys.argv[1])
    servers, display = start_display()
    folder = tempfile.mkdtemp(prefix="holecraft-close-")
    try:
        desktop = Desktop(display, folder)

        fresh = desktop.open(program)
        desktop.close_unasked(fresh)
        desktop.closed(fresh, "a fresh sheet")

        typed = desktop.open(program)
        desktop.type("4")
        desktop.keys("alt+F4")
        desktop.wait_for("the question before closing",
                         lambda: len(desktop.windows("^Holecraft$")) == 2)
        desktop.keys("Escape")
        desktop.wait_for("the question to close",
                         lambda: len(desktop.windows("^Holecraft$")) == 1)
        time.sleep(0.5)
        if typed.poll() is not None:
            fail("Cancel closed the window")

        desktop.keys("alt+F4")
        desktop.wait_for("the question before closing, again",
                         lambda: len(desktop.windows("^Holecraft$")) == 2)
        desktop.keys("Return")  # Save, the default
        desktop.wait_active("the name of the course", "^Name of the course$")
        desktop.type("Oak Valley")
        desktop.keys("Return")
        desktop.closed(typed, "Save")
        saved = os.path.join(folder, "Oak Valley")
        if not os.path.exists(saved):
            fail("Save did not save the course")
        with open(saved, "rb") as course:
            first = course.read().split(b"\r\n")[0]
        if first != b"4":
            fail(f"the course saved holds {first!r} as the par of hole 1, not 4")
        print("closing asks only where entries would be lost, and saves them when told")
    finally:
        for process in servers:
            process.kill()
            process.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
