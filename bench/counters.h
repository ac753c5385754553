#pragma once
// Counters the engine benchmarks report beside their times.

#include <benchmark/benchmark.h>

namespace bench {

// Wall time per item when each iteration handles `items` of them: shows as e.g. "9.8ns".
inline benchmark::Counter time_per(double items) {
    return benchmark::Counter(items,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A total over the timed loop, shown per iteration.
inline benchmark::Counter per_iteration(double total) {
    return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
