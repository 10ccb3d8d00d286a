// What drawing costs on this machine's GL, off screen at 1280 x 720 with the game's own window
// settings (4x multisampling where the driver has it):
// - every scene's frame: milliseconds, frames per second, draw calls, triangles, culled renderers;
// - a scene of 5,000 toy boxes seen by one and by two cameras, beside the old way of finding the
//   renderers (a scan of every object with a cast per camera) measured in the same run;
// - the processor time a menu that does not change costs per wall second ("cores"), run through
//   the real desktop loop with its frame cap;
// - the cold start of the game window: the game binary run 10 times, the median time to its
//   first frame and to its exit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/desktop/DesktopRenderer.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderers.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "kits/ads/LocalAdNetwork.h"
#include "scenes/GameScenes.h"

using namespace engine;

namespace {

constexpr int width = 1280, height = 720;

DesktopWindow* window() {
    static std::unique_ptr<DesktopWindow> w = [] {
        Log::setEcho(false);
        std::string why;
        auto made = DesktopWindow::open(WindowDesc{.width = width,
                                                   .height = height,
                                                   .resizable = false,
                                                   .hidden = true,
                                                   .vsync = false,
                                                   .multisamples = std::getenv("PP_SAMPLES") ? std::atoi(std::getenv("PP_SAMPLES")) : 4,
                                                   .allowOffscreen = true,
                                                   .videoDriver = "offscreen"},
                                        &why);
        if (!made) std::fprintf(stderr, "no off-screen GL here: %s\n", why.c_str());
        return made;
    }();
    return w.get();
}

// A host as the game makes one, with the progress kept in memory.
std::unique_ptr<Host> gameHost() {
    auto host = std::make_unique<Host>();
    auto& platform = host->setService<PlatformServices>(std::make_unique<PlatformServices>());
    host->setService<kits::ads::AdNetwork>(std::make_unique<kits::ads::LocalAdNetwork>(platform.app()));
    window()->syncScreen(host->service<Screen>());
    return host;
}

void report(benchmark::State& state, const DesktopRenderer& renderer) {
    const RenderStats& s = renderer.stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = s.meshDraws;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["culled"] = s.culled;
    state.counters["shadowDraws"] = s.shadowDraws;
}

void BM_SceneFrame(benchmark::State& state, const char* scene) {
    if (!window()) return state.SkipWithError("no off-screen GL context");
    auto host = gameHost();
    DesktopRenderer& renderer = DesktopRenderer::install(*host, *window());
    scenes::registerGameScenes(host->scenes().registry());
    host->scenes().loadScene(scene);
    for (int i = 0; i < 120; ++i)
        host->runFrame(1.0 / 60.0); // past the fade-in
    for (auto _ : state) {
        host->runFrame(1.0 / 60.0);
        window()->gl().Finish();
    }
    report(state, renderer);
}
BENCHMARK_CAPTURE(BM_SceneFrame, MainMenu, scenes::kMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrame, LevelSelection, scenes::kLevelSelection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrame, Car, scenes::kCar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrame, Heli, scenes::kHeli)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrame, Boat, scenes::kBoat)->Unit(benchmark::kMillisecond)->UseRealTime();

// 5,000 toy boxes over a 400 m square, a sun, and cameras low over the middle looking along it.
void fillWithBoxes(Host& host, int count) {
    auto mesh = MeshFactory::cube({1, 1, 1});
    std::vector<MaterialPtr> paints;
    for (int i = 0; i < 8; ++i) {
        paints.push_back(std::make_shared<Material>("Standard"));
        paints.back()->setColor(Color{0.3f + 0.08f * i, 0.5f, 0.9f - 0.07f * i, 1});
    }
    for (int i = 0; i < count; ++i) {
        Object& o = host.createObject("Box");
        const float x = static_cast<float>((i * 7919) % 400) - 200, z = static_cast<float>((i * 104729) % 400) - 200;
        o.transform().setPosition({x, 0.5f, z});
        o.addComponent<MeshFilter>(mesh);
        o.addComponent<MeshRenderer>(paints[static_cast<std::size_t>(i) % paints.size()]);
    }
    host.createObject("Sun").addComponent<Light>(LightDesc{.type = LightType::Directional});
}

void addCamera(Host& host, Rect viewport, float depth) {
    Object& o = host.createObject("Camera");
    o.transform().setPosition({0, 6, -60});
    o.transform().setEulerAngles({12, 20, 0});
    Camera& c = o.addComponent<Camera>();
    c.setRect(viewport);
    c.setDepth(depth);
    c.setFarClipPlane(150);
}

void BM_ManyObjectsFrame(benchmark::State& state) {
    if (!window()) return state.SkipWithError("no off-screen GL context");
    auto host = gameHost();
    DesktopRenderer& renderer = DesktopRenderer::install(*host, *window());
    fillWithBoxes(*host, 5000);
    addCamera(*host, {0, 0, 1, 1}, 0);
    // The second camera, like the radar: a small square in a corner.
    if (state.range(0) == 2) addCamera(*host, {0.8f, 0.7f, 200.0f / width, 200.0f / height}, 1);
    host->runFrame(1.0 / 60.0);
    for (auto _ : state) {
        host->runFrame(1.0 / 60.0);
        window()->gl().Finish();
    }
    report(state, renderer);
}
BENCHMARK(BM_ManyObjectsFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// What finding the drawable renderers costs each camera: the renderer list and the view test
// against the scan of every object with a cast the renderer did before (the baseline).
void BM_FindRenderersPerCamera(benchmark::State& state) {
    auto host = gameHost();
    fillWithBoxes(*host, 5000);
    std::size_t kept = 0;
    if (state.range(0) == 0) {
        for (auto _ : state) {
            kept = 0;
            for (const MeshRenderer* r : host->findObjectsOfType<MeshRenderer>())
                if (r->isActiveAndEnabled() && r->sharedMaterial()) ++kept;
            benchmark::DoNotOptimize(kept);
        }
        state.SetLabel("baseline: scan with casts");
    } else {
        Camera* cam = nullptr;
        addCamera(*host, {0, 0, 1, 1}, 0);
        for (Camera* c : Camera::allCameras(*host))
            cam = c;
        const Frustum view(cam->projectionMatrix() * cam->worldToCameraMatrix());
        for (auto _ : state) {
            kept = 0;
            for (const MeshRenderer* r : host->service<Renderers>().meshes())
                if (view.intersects(r->bounds())) ++kept;
            benchmark::DoNotOptimize(kept);
        }
        state.SetLabel("renderer list + view volume");
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_FindRenderersPerCamera)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The real loop on the level selection, which does not change unless touched.
void BM_StaticMenuCores(benchmark::State& state) {
    if (!window()) return state.SkipWithError("no off-screen GL context");
    for (auto _ : state) {
        auto host = gameHost();
        DesktopLoop loop(*host, *window(), AudioDeviceDesc{.driver = "dummy"});
        scenes::registerGameScenes(host->scenes().registry());
        host->scenes().loadScene(scenes::kLevelSelection);
        loop.run(DesktopLoopOptions{.seconds = 2.0}); // past the fade
        const double cpu0 = processSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        const std::uint64_t frames0 = loop.frames();
        loop.run(DesktopLoopOptions{.seconds = 3.0});
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.counters["cores"] = (processSeconds() - cpu0) / wall;
        state.counters["fps"] = static_cast<double>(loop.frames() - frames0) / wall;
    }
}
BENCHMARK(BM_StaticMenuCores)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The game binary from start to its first picture, and to its exit, median of ten runs.
void BM_WindowColdStart(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> firstFrame, total;
        for (int run = 0; run < 10; ++run) {
            const auto start = std::chrono::steady_clock::now();
            FILE* game = popen(PP_GAME_BINARY " --seconds 0.001 --screenshot /tmp/pp-cold-start.png 2>/dev/null", "r");
            if (!game) return state.SkipWithError("cannot run the game");
            std::array<char, 512> line{};
            double ms = -1;
            while (std::fgets(line.data(), line.size(), game))
                if (const char* at = std::strstr(line.data(), "first frame after ")) ms = std::atof(at + 18);
            pclose(game);
            total.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (ms >= 0) firstFrame.push_back(ms);
        }
        auto median = [](std::vector<double> v) {
            if (v.empty()) return -1.0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        // From main() to the first frame drawn (the game prints it), and from launch to exit.
        state.counters["firstFrame_ms"] = median(firstFrame);
        state.counters["processStartToExit_ms"] = median(total);
    }
}
BENCHMARK(BM_WindowColdStart)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
