// Every level played by the autopilot headless, from its scene to its result, the way the game
// runs it (every behaviour, the physics step, the UI, the autopilot's own look at the scene).
// The table printed first gives each level's median, 99th-percentile and worst frame and the
// peak resident memory while it ran (and how much of that the level added), against an empty
// host's frame measured in the same run. Goal: the heaviest level's median at most 1 ms and
// its 99th percentile at most 3 ms. The benchmarks after it time the same frames under Google
// Benchmark.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/support/LevelFrameTiming.h"
#include "game/SceneNames.h"
#include "game/autopilot/Autopilot.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

namespace {

using benchsupport::emptyFrameMs;
using benchsupport::spreadOf;
using benchsupport::timedMs;

constexpr double kMedianGoalMs = 1.0;
constexpr double kP99GoalMs = 3.0;
// Resident memory is read every this many frames (reading it is not free).
constexpr int kMemoryEvery = 30;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One level open with the autopilot playing it; when it has played it, the level starts again.
struct PlayedLevel {
    explicit PlayedLevel(int level) : level(level) { restart(); }
    void restart() {
        host.reset();
        host = std::make_unique<testsupport::GameTestHost>();
        scenes::registerGameScenes(host->scenes().registry());
        _PlayerPrefs::SetLevelNumber(level);
        _PlayerPrefs::SetCurrentLevelNumber(level);
        autopilot::AutopilotOptions options;
        options.wholeGame = false;
        pilot = &autopilot::Autopilot::install(*host, options);
        host->scenes().loadScene(game::sceneForLevel(level));
    }
    void frame() {
        if (pilot->finished()) restart();
        host->runFrame(testsupport::kFrame);
    }
    int level;
    std::unique_ptr<testsupport::GameTestHost> host;
    autopilot::Autopilot* pilot = nullptr;
};

void printTable() {
    const double baseline = emptyFrameMs();
    std::printf("Every level played by the autopilot, one headless 1/60 s frame (ms); empty host frame %.4f ms\n",
                baseline);
    std::printf("%-6s %-5s %8s %8s %8s %8s %8s %9s %9s\n", "level", "won", "time s", "frames", "median", "p99",
                "worst", "peak MB", "added MB");
    double heaviestMedian = 0, heaviestP99 = 0;
    for (int level = 1; level <= game::kLevelCount; ++level) {
        const double before = residentMb();
        double peak = before;
        PlayedLevel run(level);
        std::vector<double> ms;
        while (!run.pilot->finished()) {
            ms.push_back(timedMs([&] { run.host->runFrame(testsupport::kFrame); }));
            if (ms.size() % kMemoryEvery == 0) peak = std::max(peak, residentMb());
        }
        const benchsupport::FrameSpread s = spreadOf(ms);
        const autopilot::LevelRun result = run.pilot->runs().empty() ? autopilot::LevelRun{} : run.pilot->runs().back();
        heaviestMedian = std::max(heaviestMedian, s.median);
        heaviestP99 = std::max(heaviestP99, s.p99);
        std::printf("%-6d %-5s %8.2f %8zu %8.4f %8.4f %8.4f %9.1f %9.1f\n", level, result.won ? "yes" : "no",
                    result.time, ms.size(), s.median, s.p99, s.worst, peak, peak - before);
    }
    std::printf("heaviest level: median %.4f ms (goal %.1f), p99 %.4f ms (goal %.1f): %s\n", heaviestMedian,
                kMedianGoalMs, heaviestP99, kP99GoalMs,
                heaviestMedian <= kMedianGoalMs && heaviestP99 <= kP99GoalMs ? "within the goal" : "OVER THE GOAL");
    std::fflush(stdout);
}

void BM_LevelFrame(benchmark::State& state) {
    PlayedLevel run(static_cast<int>(state.range(0)));
    for (auto _ : state) run.frame();
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, game::kLevelCount)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    engine::Log::setEcho(false);
    printTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
