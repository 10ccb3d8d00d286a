// Costs of the living decoration in a headless frame of 1/60 s: 50 birds, 200 tweens and the
// operator figure's IK pass, each against an empty frame measured in the same run. Budget: 0.1 ms
// a frame for the birds and for the tweens (the "extra_ms" counter, over the empty frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "kits/birds/LivingBirdsController.h"
#include "kits/tween/Tween.h"
#include "scenes/common/Decoration.h"

using namespace engine;

namespace {

constexpr double frame = 1.0 / 60;

double& emptyFrameSeconds() {
    static double seconds = 0;
    return seconds;
}

// Runs one frame per iteration after the scene has settled; returns the mean frame time.
template <class Setup> double runFrames(benchmark::State& state, Setup setup, bool isBaseline = false) {
    Log::setEcho(false);
    Host host;
    setup(host);
    for (int i = 0; i < 120; ++i) host.runFrame(frame); // settle: starts, spawns, first fixed steps
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host.runFrame(frame);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perFrame = total / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = perFrame * 1e3;
    if (!isBaseline && emptyFrameSeconds() > 0) state.counters["extra_ms"] = (perFrame - emptyFrameSeconds()) * 1e3;
    return perFrame;
}

void BM_EmptyFrame(benchmark::State& state) {
    emptyFrameSeconds() = runFrames(state, [](Host&) {}, true);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithBirds(benchmark::State& state) {
    runFrames(state, [&](Host& host) {
        scenes::addBirdFlock(host, {.flockSize = static_cast<int>(state.range(0)), .areaSize = {40, 10, 40}});
    });
}
BENCHMARK(BM_FrameWithBirds)->Arg(50);

void BM_FrameWithTweens(benchmark::State& state) {
    runFrames(state, [&](Host& host) {
        for (int i = 0; i < state.range(0); ++i) {
            Object& o = host.createObject("Prop");
            using namespace kits::tween;
            if (i % 2 == 0)
                Tween::MoveTo(o, TweenArgs{.y = 2, .time = 1, .easeType = EaseType::easeInOutQuad, .loopType = LoopType::pingPong});
            else
                Tween::RotateTo(o, TweenArgs{.y = -150000, .speed = 90, .islocal = true, .loopType = LoopType::loop});
        }
    });
}
BENCHMARK(BM_FrameWithTweens)->Arg(200);

void BM_FrameWithOperatorFigure(benchmark::State& state) {
    runFrames(state, [](Host& host) { scenes::addOperatorFigure(host); });
}
BENCHMARK(BM_FrameWithOperatorFigure);

// The solver alone, four limbs as the figure has.
void BM_TwoBoneSolveFourLimbs(benchmark::State& state) {
    Log::setEcho(false);
    Host host;
    std::vector<LimbBones> limbs;
    for (int i = 0; i < 4; ++i) {
        Object& upper = host.createObject("Upper");
        upper.transform().setPosition({static_cast<float>(i), 1, 0});
        Object& lower = host.createObject("Lower", &upper.transform());
        lower.transform().setLocalPosition({0, -0.45f, 0.02f});
        Object& end = host.createObject("End", &lower.transform());
        end.transform().setLocalPosition({0, -0.4f, 0});
        limbs.push_back({&upper.transform(), &lower.transform(), &end.transform()});
    }
    float wobble = 0;
    for (auto _ : state) {
        wobble += 0.01f;
        for (std::size_t i = 0; i < limbs.size(); ++i)
            benchmark::DoNotOptimize(solveTwoBone(
                limbs[i], {static_cast<float>(i) + 0.1f * std::sin(wobble), 0.35f, 0.2f}, {0, 0, 1}));
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_TwoBoneSolveFourLimbs);

} // namespace

BENCHMARK_MAIN();
