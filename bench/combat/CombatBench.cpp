// Helicopter combat costs.
// Seek: the homing missile's seek over 10, 100 and 1000 tagged objects, none of which it can lock
// (all behind it), so every frame scans them all: MoverMissile::Processing on a real host against
// a baseline loop doing the same cone and range tests over a plain array of the same positions.
// The ratio is the price of asking the host for the tagged objects each frame. The table printed
// first gives the median cost of one seek per count, the baseline's, their ratio, the cost per
// object and the growth over the smallest count.
// Frame: a whole headless 60 Hz frame of a small combat scene (ground, input controller, spawn
// hub with the player helicopter hovering, 0, 4, 16 or 48 turrets in a ring firing seeking
// rockets at it); the scene without turrets is the baseline of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/GameController.h"
#include "game/combat/HelicopterInputModel.h"
#include "game/combat/InputController.h"
#include "game/combat/MoverMissile.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/heli/CombatPrefabs.h"

using namespace engine;

namespace {

Vec3 behind(int i) { return {static_cast<float>(i % 32) - 16.0f, 0, -5.0f - static_cast<float>(i / 32)}; }

struct SeekScene {
    explicit SeekScene(int count) {
        Log::setEcho(false);
        for (int i = 0; i < count; ++i) {
            Object& o = host.createObject("Tagged");
            o.setTag("Player");
            o.transform().setPosition(behind(i));
        }
        host.beginBuild();
        Object& m = host.createObject("Missile");
        m.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false});
        missile = &m.addComponent<Heliwing::Weapons::MoverMissile>();
        missile->Seeker = true;
        missile->TargetTag = {"Player"};
        missile->LifeTime = 1e9f;
        host.endBuild();
        host.runFrame(0.02);
    }
    Host host;
    Heliwing::Weapons::MoverMissile* missile = nullptr;
};

void BM_MissileSeek(benchmark::State& state) {
    SeekScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.missile->Processing();
        benchmark::DoNotOptimize(scene.missile->GetTarget());
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same tests over a plain array: forward cone and range, nearest kept.
int baselineSeek(const std::vector<Vec3>& points) {
    const Vec3 origin{0, 0, 0}, forward{0, 0, 1};
    float best = 2147483648.0f;
    int found = -1;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const Vec3 d = points[static_cast<std::size_t>(i)] - origin;
        const float len = glm::length(d);
        const float c = len > 1e-6f ? glm::dot(forward, d / len) : 1.0f;
        if (c >= 0.5f && len < 70 && len < best) {
            best = len;
            found = i;
        }
    }
    return found;
}

std::vector<Vec3> behindPoints(int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) points.push_back(behind(i));
    return points;
}

void BM_SeekBaseline(benchmark::State& state) {
    const std::vector<Vec3> points = behindPoints(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(baselineSeek(points));
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Median nanoseconds of one call of `seek`, over samples of `batch` calls.
template <class Seek> double medianNs(Seek&& seek, int batch) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ns;
    for (int sample = 0; sample < 41; ++sample) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) seek();
        ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / batch);
    }
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2];
}

void printSeekTable() {
    std::printf("Missile seek over tagged objects it cannot lock (one Processing call, ns)\n");
    std::printf("%8s %10s %10s %7s %11s %8s\n", "objects", "seek", "baseline", "ratio", "ns/object", "x at 10");
    double first = 0;
    for (int count : {10, 100, 1000}) {
        SeekScene scene(count);
        const std::vector<Vec3> points = behindPoints(count);
        const int batch = std::max(1, 200000 / count);
        const double seek = medianNs(
            [&] {
                scene.missile->Processing();
                benchmark::DoNotOptimize(scene.missile->GetTarget());
            },
            batch);
        const double base = medianNs([&] { benchmark::DoNotOptimize(baselineSeek(points)); }, batch);
        if (first == 0) first = seek;
        std::printf("%8d %10.1f %10.1f %7.2f %11.2f %8.1f\n", count, seek, base, seek / base, seek / count,
                    seek / first);
    }
    std::fflush(stdout);
}

struct CombatScene {
    explicit CombatScene(int turrets) {
        Log::setEcho(false);
        _PlayerPrefs::SetCurrentLevelNumber(2);
        host.beginBuild();
        Object& ground = host.createObject("Ground");
        ground.setTag("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(BoxColliderDesc{.size = {600, 1, 600}});
        Object& input = host.createObject("Input");
        auto& model = input.addComponent<Heliwing::InputModel::HelicopterInputModel>();
        input.addComponent<Heliwing::InputModel::InputController>().InputModel = &model;
        Object& hub = host.createObject("Hub");
        hub.transform().setPosition({0, 3.2f, 0});
        hub.addComponent<Heliwing::Controllers::GameController>().PlayerTemplate = scenes::PlayerHelicopterTemplate();
        host.endBuild();
        for (int i = 0; i < turrets; ++i) {
            const float a = 2 * math::pi * static_cast<float>(i) / static_cast<float>(turrets);
            const Vec3 at{40 * std::cos(a), 0, 40 * std::sin(a)};
            host.instantiate(scenes::TurretTemplate({.distance = 80}), at, math::lookRotation(-at));
        }
        for (int i = 0; i < 120; ++i) host.runFrame(1.0 / 60.0);
    }
    Host host;
};

void BM_CombatFrame(benchmark::State& state) {
    CombatScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.host.runFrame(1.0 / 60.0);
    state.counters["turrets"] = static_cast<double>(state.range(0));
    state.counters["projectiles"] = static_cast<double>(scene.host.findObjectsWithTag(scenes::kProjectileTag).size());
}

BENCHMARK(BM_MissileSeek)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_CombatFrame)->Arg(0)->Arg(4)->Arg(16)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeekBaseline)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

int main(int argc, char** argv) {
    printSeekTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
