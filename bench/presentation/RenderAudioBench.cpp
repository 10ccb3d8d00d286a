// Costs of the presentation state's hot paths: a camera's world-to-screen conversion (against
// the same arithmetic on precomputed values, the floor it can reach) and mixing one 10 ms block
// of 32 playing sources in the headless null mixer (and in the software mixer, for scale).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

std::vector<Vec3> probePoints() {
    std::vector<Vec3> points;
    for (int i = 0; i < 64; ++i)
        points.push_back({static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8) - 4.0f,
                          10.0f + static_cast<float>(i)});
    return points;
}

void BM_WorldToScreenPoint(benchmark::State& state) {
    Log::setEcho(false);
    Host host;
    Object& o = host.createObject("camera");
    o.transform().setPosition({1, 5, -10});
    o.transform().setEulerAngles({15, 30, 0});
    Camera& cam = o.addComponent<Camera>();
    cam.setRect({0, 0, 0.5f, 1});
    const auto points = probePoints();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cam.worldToScreenPoint(points[i++ & 63]));
    }
}
BENCHMARK(BM_WorldToScreenPoint);

// The projection alone, with pose, viewport and field of view already at hand.
void BM_WorldToScreenPointBaseline(benchmark::State& state) {
    const Vec3 position{1, 5, -10};
    const Quat inverse = glm::inverse(math::euler(15, 30, 0));
    const float halfHeight = std::tan(30.0f * math::deg2Rad), aspect = 640.0f / 720.0f;
    const auto points = probePoints();
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec3 c = inverse * (points[i++ & 63] - position);
        const Vec3 s{320.0f + 320.0f * c.x / (c.z * halfHeight * aspect),
                     360.0f + 360.0f * c.y / (c.z * halfHeight), c.z};
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_WorldToScreenPointBaseline);

// 32 looping sources at assorted pitches, half of them placed, mixed one 10 ms block at a time.
void mixThirtyTwoSources(benchmark::State& state, std::unique_ptr<Mixer> mixer) {
    Log::setEcho(false);
    Host host;
    Audio& audio = host.service<Audio>();
    audio.setMixer(std::move(mixer));
    auto clip = Synth::engineLoop({.duration = 1.0f});
    for (int i = 0; i < 32; ++i) {
        Object& o = host.createObject("speaker");
        o.transform().setPosition({static_cast<float>(i), 0, 5});
        o.addComponent<AudioSource>(AudioSourceDesc{.clip = clip,
                                                    .pitch = 0.5f + 0.05f * static_cast<float>(i),
                                                    .loop = true,
                                                    .spatialBlend = i % 2 ? 1.0f : 0.0f});
    }
    const int frames = audio.mixer().rate() / 100;
    for (auto _ : state) {
        audio.mix(frames);
        benchmark::ClobberMemory();
    }
    state.counters["frames_per_block"] = frames;
    state.SetItemsProcessed(state.iterations() * 32);
}

void BM_NullMixerThirtyTwoSourcesTenMilliseconds(benchmark::State& state) {
    mixThirtyTwoSources(state, std::make_unique<NullMixer>());
}
BENCHMARK(BM_NullMixerThirtyTwoSourcesTenMilliseconds);

void BM_SoftwareMixerThirtyTwoSourcesTenMilliseconds(benchmark::State& state) {
    mixThirtyTwoSources(state, std::make_unique<SoftwareMixer>());
}
BENCHMARK(BM_SoftwareMixerThirtyTwoSourcesTenMilliseconds);

} // namespace
