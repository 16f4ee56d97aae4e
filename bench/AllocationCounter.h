#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations made by the whole program, so benchmarks can report how many a
// measured operation makes (the global operator new is replaced in AllocationCounter.cpp).
namespace bench {
std::size_t AllocationCount();
} // namespace bench
