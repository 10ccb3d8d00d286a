// The entry point of bench_presentation, whose benchmarks live in the other files of the folder.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
