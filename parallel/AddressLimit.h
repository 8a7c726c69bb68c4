#pragma once

namespace holecraft {

/// Under a limit on the address space (ulimit -v), has every thread allocate from the one
/// heap. The C library otherwise gives each thread a heap of its own that reserves 64 MiB
/// of addresses at once, so that sixteen threads take a gigabyte of a limit in reservations
/// alone and a 13 MB export runs out of memory under an 800 MB limit. Without a limit,
/// nothing changes: the reservations cost no memory, and the heaps save the threads from
/// waiting on each other.
void KeepHeapsWithinAddressLimit();

/// The most threads whose stacks take no more than a quarter of the address space limit
/// (ulimit -v), so that the rest is left to the rounds; with no limit, as many as asked.
unsigned ThreadsWithinAddressLimit();

} // namespace holecraft
