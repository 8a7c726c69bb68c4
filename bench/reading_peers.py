#!/usr/bin/env python3
"""Reading exports in the clubs' shape, holecraft-rate against other engines in one run.

For each size, club_export writes an export; then holecraft-rate (the whole analysis, no
resamples), R's data.table fread, DuckDB and polars (both from npm, driven by node) each read
every card and print the 18 hole means, in turn, as whole processes. Prints "name value"
lines: the median wall seconds of each, holecraft-rate's CPU a card and peak bytes a card,
and whether every peer's means agree with holecraft-rate's.

Usage: reading_peers.py BENCH_DIR RATE [--sizes N,N,...] [--peers-up-to N] [--runs K]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PEERS = os.path.join(HERE, "peers")


def run(command):
    """Wall seconds, CPU seconds and peak resident bytes of a whole process, and its output."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{command[0]} failed on {command[-1]}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024, out.decode()


def rate_means(tidy):
    """The hole means from holecraft-rate's tidy table."""
    lines = tidy.splitlines()
    header = lines[0].split(",")
    mean = header.index("mean")
    return [float(line.split(",")[mean]) for line in lines[1:19]]


def agree(ours, theirs):
    return len(theirs) == 18 and all(abs(a - b) <= 1e-6 * abs(a) for a, b in zip(ours, theirs))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench")
    parser.add_argument("rate")
    parser.add_argument("--sizes", default="100000,1000000,10000000,30000000")
    parser.add_argument("--peers-up-to", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    node_ready = os.path.isdir(os.path.join(PEERS, "node_modules"))
    with tempfile.TemporaryDirectory(prefix="holecraft-peers-") as folder:
        for cards in (int(size) for size in args.sizes.split(",")):
            export = os.path.join(folder, f"{cards}.csv")
            subprocess.run([os.path.join(args.bench, "club_export"), export, str(cards)],
                           check=True)
            commands = {"rate": [args.rate, "--pool", "--resamples", "0", "--format", "tidy",
                                 export]}
            if cards <= args.peers_up_to:
                commands["fread"] = ["Rscript", os.path.join(HERE, "fread_means.R"), export]
                if node_ready:
                    commands["duckdb"] = ["node", os.path.join(PEERS, "duckdb_means.mjs"), export]
                    commands["polars"] = ["node", os.path.join(PEERS, "polars_means.mjs"), export]
            walls = {name: [] for name in commands}
            cpu = []
            peak = []
            outputs = {}
            # In turn, so that a slow moment of a shared machine falls on all of them.
            for _ in range(args.runs):
                for name, command in commands.items():
                    wall, seconds, resident, out = run(command)
                    walls[name].append(wall)
                    outputs[name] = out
                    if name == "rate":
                        cpu.append(seconds)
                        peak.append(resident)
            ours = rate_means(outputs["rate"])
            for name, times in walls.items():
                print(f"read_{cards}_{name}_s {statistics.median(times):.4f}")
                if name != "rate":
                    theirs = [float(v) for v in outputs[name].split()]
                    print(f"read_{cards}_{name}_agrees {1 if agree(ours, theirs) else 0}")
            print(f"read_{cards}_cpu_us_per_card {min(cpu) * 1e6 / cards:.4f}")
            print(f"read_{cards}_bytes_per_card {min(peak) / cards:.2f}")
            os.remove(export)
    return 0


if __name__ == "__main__":
    sys.exit(main())
