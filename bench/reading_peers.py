#!/usr/bin/env python3
"""Reading exports in the clubs' shape, holecraft-rate against other engines in one run.

For each size, club_export writes two exports: the club's, of 20,000 players, and one where
every card names a new player. Then holecraft-rate (the whole analysis, no resamples), DuckDB
(from npm, driven by node) and, up to a size, R's data.table fread and polars (npm) each read
every card and print the 18 hole means, in turn, as whole processes. Prints "name value"
lines: the median wall seconds of each, holecraft-rate's CPU a card and peak bytes a card,
whether every peer's means agree with holecraft-rate's, and at 10,000,000 cards how much
faster holecraft-rate reads the club's export on every core than on one.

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
# The exports: the club's players, and a new player on every card (club_export's PLAYERS 0).
EXPORTS = {"club": [], "new": ["2026", "0"]}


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


def peers_of(export, cards, peers_up_to):
    """The engines that read this export besides holecraft-rate."""
    commands = {}
    if os.path.isdir(os.path.join(PEERS, "node_modules")):
        commands["duckdb"] = ["node", os.path.join(PEERS, "duckdb_means.mjs"), export]
        if cards <= peers_up_to:
            commands["polars"] = ["node", os.path.join(PEERS, "polars_means.mjs"), export]
    if cards <= peers_up_to:
        commands["fread"] = ["Rscript", os.path.join(HERE, "fread_means.R"), export]
    return commands


def measure(name, cards, export, rate, args):
    """Every engine on one export, in turn, so that a slow moment of a shared machine falls on
    all of them."""
    tidy = ["--pool", "--resamples", "0", "--format", "tidy", export]
    commands = {"rate": [rate, *tidy]}
    if name == "club" and cards == 10_000_000:
        commands["rate_one_core"] = [rate, "--threads", "1", *tidy]
    commands.update(peers_of(export, cards, args.peers_up_to))
    walls = {engine: [] for engine in commands}
    cpu = []
    peak = []
    outputs = {}
    for _ in range(args.runs):
        for engine, command in commands.items():
            wall, seconds, resident, out = run(command)
            walls[engine].append(wall)
            outputs[engine] = out
            if engine == "rate":
                cpu.append(seconds)
                peak.append(resident)
    ours = rate_means(outputs["rate"])
    prefix = f"read_{cards}_{name}"
    for engine, times in walls.items():
        print(f"{prefix}_{engine}_s {statistics.median(times):.4f}")
        if engine == "rate_one_core":
            print(f"{prefix}_speedup {statistics.median(times) / statistics.median(walls['rate']):.3f}")
        elif engine != "rate":
            theirs = [float(v) for v in outputs[engine].split()]
            print(f"{prefix}_{engine}_agrees {1 if agree(ours, theirs) else 0}")
    print(f"{prefix}_cpu_us_per_card {min(cpu) * 1e6 / cards:.4f}")
    print(f"{prefix}_bytes_per_card {min(peak) / cards:.2f}")
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench")
    parser.add_argument("rate")
    parser.add_argument("--sizes", default="100000,1000000,10000000,30000000")
    parser.add_argument("--peers-up-to", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="holecraft-peers-") as folder:
        for cards in (int(size) for size in args.sizes.split(",")):
            for name, extra in EXPORTS.items():
                export = os.path.join(folder, f"{name}-{cards}.csv")
                subprocess.run([os.path.join(args.bench, "club_export"), export, str(cards),
                                *extra], check=True)
                measure(name, cards, export, args.rate, args)
                os.remove(export)
    return 0


if __name__ == "__main__":
    sys.exit(main())
