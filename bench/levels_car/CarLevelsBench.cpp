// A whole headless frame of each car level while the car drives its course (every behaviour,
// the physics step, the UI): the scripted driver sets the inputs, the host runs the frame. The
// table printed first gives each level's median, 90th percentile and worst frame over a whole
// drive, against an empty host's frame measured in the same run; the benchmarks after it time
// the same frames under Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/LevelFrameTiming.h"
#include "tests/scenes/car/CarSceneKit.h"

namespace {

using benchsupport::emptyFrameMs;
using benchsupport::spreadOf;
using benchsupport::timedMs;

constexpr int kLevels[] = {1, 4, 6, 7, 10};

// One level open and driving; when the level ends it starts again, so a long run keeps driving.
struct DrivingLevel {
    explicit DrivingLevel(int level) : level(level) { restart(); }
    void restart() {
        host = std::make_unique<testsupport::GameTestHost>();
        scenetest::openCarLevel(*host, level);
        driver = std::make_unique<scenetest::CourseDriver>(scenetest::driverFor(*host, level));
    }
    void frame() {
        if (scenetest::levelEnded()) restart();
        driver->step();
    }
    int level;
    std::unique_ptr<testsupport::GameTestHost> host;
    std::unique_ptr<scenetest::CourseDriver> driver;
};

void printTable() {
    const double baseline = emptyFrameMs();
    std::printf("Car levels, one headless frame while the car drives (ms), empty host frame %.4f ms\n", baseline);
    std::printf("%-7s %8s %8s %8s %8s %10s\n", "level", "frames", "median", "p90", "worst", "x empty");
    for (int level : kLevels) {
        DrivingLevel run(level);
        std::vector<double> ms;
        while (!scenetest::levelEnded() && ms.size() < 60 * 90) {
            ms.push_back(timedMs([&] { run.driver->step(); }));
        }
        const benchsupport::FrameSpread s = spreadOf(ms);
        std::printf("%-7d %8zu %8.4f %8.4f %8.4f %10.1f\n", level, ms.size(), s.median, s.p90, s.worst,
                    baseline > 0 ? s.median / baseline : 0.0);
    }
    std::fflush(stdout);
}

void BM_CarLevelFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    DrivingLevel run(static_cast<int>(state.range(0)));
    for (auto _ : state) run.frame();
}
BENCHMARK(BM_CarLevelFrame)->Arg(1)->Arg(4)->Arg(6)->Arg(7)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    printTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
