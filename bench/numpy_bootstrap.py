#!/usr/bin/env python3
"""The reference for resampling: the vectorised bootstrap in numpy (with OpenBLAS where
installed). Each resample draws as many rounds as there are, counts the draws of each round
with bincount, and multiplies the counts into the matrix of strokes, giving each hole's sum.
With PLAYERS, whole players are drawn, as holecraft-rate does where cards name them: each
player's counts, sums and squares of the strokes are added up once, and each resample
multiplies its draws of each player into that matrix, the cheapest kernel numpy has for it.
Prints the CPU time for a round and resample in nanoseconds.

Usage: numpy_bootstrap.py ROUNDS RESAMPLES [PLAYERS]
"""
import resource
import sys
import time

import numpy as np


def main():
    rounds, resamples = int(sys.argv[1]), int(sys.argv[2])
    players = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    random = np.random.default_rng(1)
    strokes = random.integers(3, 8, size=(rounds, 18)).astype(np.float64)
    start = time.process_time()
    sums = np.zeros((resamples, 37 if players else 18))
    if players:
        player = np.arange(rounds) % players
        columns = [np.ones(rounds)] + [strokes[:, h] for h in range(18)] + [
            strokes[:, h] * strokes[:, h] for h in range(18)]
        by_player = np.stack([np.bincount(player, weights=column, minlength=players)
                              for column in columns], axis=1)
        for k in range(resamples):
            counts = np.bincount(random.integers(0, players, players), minlength=players)
            sums[k] = counts.astype(np.float64) @ by_player
    else:
        for k in range(resamples):
            counts = np.bincount(random.integers(0, rounds, rounds), minlength=rounds)
            sums[k] = counts.astype(np.float64) @ strokes
    cpu = time.process_time() - start
    print(f"numpy_ns_per_round {cpu * 1e9 / (rounds * resamples):.3f}")
    print(f"numpy_peak_mib {resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024:.1f}")


if __name__ == "__main__":
    main()
