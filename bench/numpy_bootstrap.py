#!/usr/bin/env python3
"""The reference for resampling: the vectorised bootstrap in numpy (with OpenBLAS where
installed). Each resample draws as many rounds as there are, counts the draws of each round
with bincount, and multiplies the counts into the matrix of strokes, giving each hole's sum.
Prints the CPU time for a round and resample in nanoseconds.

Usage: numpy_bootstrap.py ROUNDS RESAMPLES
"""
import resource
import sys
import time

import numpy as np


def main():
    rounds, resamples = int(sys.argv[1]), int(sys.argv[2])
    random = np.random.default_rng(1)
    strokes = random.integers(3, 8, size=(rounds, 18)).astype(np.float64)
    start = time.process_time()
    sums = np.zeros((resamples, 18))
    for k in range(resamples):
        counts = np.bincount(random.integers(0, rounds, rounds), minlength=rounds)
        sums[k] = counts.astype(np.float64) @ strokes
    cpu = time.process_time() - start
    print(f"numpy_ns_per_round {cpu * 1e9 / (rounds * resamples):.3f}")
    print(f"numpy_peak_mib {resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024:.1f}")


if __name__ == "__main__":
    main()
