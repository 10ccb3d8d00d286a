// The homing missile's seek over 10, 100 and 1000 tagged objects, none of which it can lock (all
// behind it), so every frame scans them all: MoverMissile::Processing on a real host against a
// baseline loop doing the same cone and range tests over a plain array of the same positions.
// The ratio is the price of asking the host for the tagged objects each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/MoverMissile.h"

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
void BM_SeekBaseline(benchmark::State& state) {
    std::vector<Vec3> points;
    for (int i = 0; i < state.range(0); ++i) points.push_back(behind(i));
    const Vec3 origin{0, 0, 0}, forward{0, 0, 1};
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(found);
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MissileSeek)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_SeekBaseline)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
