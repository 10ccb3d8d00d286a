// A whole headless frame of each helicopter level while the scripted pilot flies its course
// (every behaviour, the physics step, the turrets aiming and firing, bullets and homing missiles
// in flight, the radar, the HUD): the pilot sets the keys, the host runs the frame. The table
// printed first gives each level's median, 90th percentile and worst frame over a whole flight,
// the share of frames with projectiles in flight and the most at once, against an empty host's
// frame measured in the same run; the benchmarks after it time the same frames under Google
// Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/LevelFrameTiming.h"
#include "scenes/heli/CombatPrefabs.h"
#include "tests/scenes/heli/HeliSceneKit.h"

namespace {

using benchsupport::emptyFrameMs;
using benchsupport::spreadOf;
using benchsupport::timedMs;

// One level open and flying; when the level ends it starts again, so a long run keeps flying.
struct FlyingLevel {
    explicit FlyingLevel(int level) : level(level) { restart(); }
    void restart() {
        host = std::make_unique<testsupport::GameTestHost>();
        scenetest::openHeliLevel(*host, level);
        pilot = std::make_unique<scenetest::HeliPilot>(*host, scenes::levels::heliLevel(level)->route);
    }
    void frame() {
        if (scenetest::heliLevelEnded()) restart();
        pilot->step();
    }
    std::size_t projectiles() const { return host->findObjectsWithTag(scenes::kProjectileTag).size(); }
    int level;
    std::unique_ptr<testsupport::GameTestHost> host;
    std::unique_ptr<scenetest::HeliPilot> pilot;
};

void printTable() {
    const double baseline = emptyFrameMs();
    std::printf(
        "Helicopter levels, one headless frame while the pilot flies (ms), empty host frame %.4f ms\n",
        baseline);
    std::printf("%-7s %8s %8s %8s %8s %10s %12s %9s\n", "level", "frames", "median", "p90", "worst",
                "x empty", "shots out %", "most out");
    for (const auto& level : scenes::levels::heliLevels()) {
        FlyingLevel run(level.level);
        std::vector<double> ms;
        std::size_t framesWithShots = 0, most = 0;
        while (!scenetest::heliLevelEnded() && ms.size() < 60 * 150) {
            ms.push_back(timedMs([&] { run.pilot->step(); }));
            const std::size_t out = run.projectiles();
            framesWithShots += out > 0 ? 1 : 0;
            most = std::max(most, out);
        }
        const benchsupport::FrameSpread s = spreadOf(ms);
        std::printf("%-7d %8zu %8.4f %8.4f %8.4f %10.1f %12.1f %9zu\n", level.level, ms.size(), s.median,
                    s.p90, s.worst, baseline > 0 ? s.median / baseline : 0.0,
                    100.0 * static_cast<double>(framesWithShots) / static_cast<double>(ms.size()), most);
    }
    std::fflush(stdout);
}

void BM_HeliLevelFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    FlyingLevel run(static_cast<int>(state.range(0)));
    for (auto _ : state)
        run.frame();
}
BENCHMARK(BM_HeliLevelFrame)->Arg(2)->Arg(5)->Arg(8)->Arg(11)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    printTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
