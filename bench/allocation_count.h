#pragma once

// Counts the heap allocations that the calling thread makes between
// StartCounting and StopCounting: every malloc, calloc and realloc of the
// process (the toolkit's C libraries included) and, among them, every
// operator new. The benchmark binary replaces the allocator's entry points
// for this; they forward to the C library's own allocator.

#include <cstddef>

struct AllocationTally {
    long long calls;        // malloc, calloc and realloc calls
    long long newCalls;     // of which through operator new
    long long bytes;        // bytes requested in all
    long long peakGrowth;   // the most the live heap ever grew above its start
};

void StartCounting();
AllocationTally StopCounting();
