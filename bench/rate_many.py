#!/usr/bin/env python3
"""Rates many course files at once with holecraft-rate, against rating one.

Copies a course file N times into a scratch folder, then runs holecraft-rate on one copy
and on all of them (output to /dev/null), each as a whole process pinned to one core under
GNU time, and
prints the files rated per second and the peak resident memory of both runs: memory must
stay flat whatever the number of files.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time


def run(rate, files, extra, folder):
    # GNU time measures the peak of the program alone: a child of this script would count
    # the script's own memory, which it shares until it runs the program.
    report = f"{folder}/peak"
    command = ["/usr/bin/time", "-f", "%M", "-o", report, rate, *extra, *files]
    if shutil.which("taskset"):
        command = ["taskset", "-c", "0", *command]
    start = time.perf_counter()
    with open(os.devnull, "wb") as sink:
        finished = subprocess.run(command, stdout=sink, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if finished.returncode != 0:
        sys.exit(f"holecraft-rate failed: {finished.stderr.decode()}")
    with open(report) as peak:
        return elapsed, int(peak.read().split()[-1]) / 1024.0  # s, MiB


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("rate")
    parser.add_argument("course")
    parser.add_argument("--files", type=int, default=10000)
    parser.add_argument("--format", default="table")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="holecraft-rate-many-") as folder:
        files = []
        for n in range(args.files):
            files.append(f"{folder}/course-{n:05}.course")
            shutil.copyfile(args.course, files[-1])
        extra = ["--format", args.format]
        run(args.rate, files[:1], extra, folder)  # warms the caches
        _, one_mib = run(args.rate, files[:1], extra, folder)
        many_s, many_mib = run(args.rate, files, extra, folder)
    print(f"rate_files_per_second {args.files / many_s:.0f}")
    print(f"rate_one_peak_mib {one_mib:.1f}")
    print(f"rate_many_peak_mib {many_mib:.1f}")


if __name__ == "__main__":
    main()
