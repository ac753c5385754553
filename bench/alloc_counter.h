#pragma once
// Heap allocations made through the global operator new since the bench binary started.
// Benchmarks read it before and after their timed loop to show what a frame allocates.

#include <cstdint>

namespace bench {

std::uint64_t allocation_count();

}  // namespace bench
