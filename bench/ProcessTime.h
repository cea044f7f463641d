#ifndef TAVIK_BENCH_PROCESSTIME_H
#define TAVIK_BENCH_PROCESSTIME_H

// A benchmark that counts the CPU time of the whole process beside the wall
// time, so that work done on any thread shows in its figures.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace TavikBench {

template <class... Args> benchmark::internal::Benchmark* measure(std::string const& name, Args&&... args)
{
    return benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

} // namespace TavikBench

#endif
