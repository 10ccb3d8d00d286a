// What drawing costs on this machine's GL at 1280 x 720, in a real window when there is a display
// (DISPLAY set; run it under xvfb-run -s "-screen 0 1280x720x24" on a machine without one) and
// off screen otherwise. Printed before the benchmarks:
// - the frame table: the two menus (the main menu as a first start shows it, under the privacy
//   popup, and as it shows once that is answered, its toys in full view), and one level of each vehicle (car
//   1 and 10, helicopter 2 and 11, boat 3 and 12) with its level loaded while the autopilot plays it. Per row
//   the median and 99th-percentile frame (the host's frame, the GL finished, the picture presented), the draw
//   calls, and where a frame's time goes (a second run of frames with the GL waited for at every phase
//   boundary: shadow pass, sky and clears, opaque, transparent, resolve and edge filter, UI, present, and the
//   rest, which is the game's own work);
// The cpu column is the process's processor time per frame, the GL's threads included; drawn% the
// share of the screen's pixels a frame drew again, on average (a frame that changed only in
// places draws only those; one that looks like the last draws nothing).
// - the processor time ("cores") a level paused and a menu that does not change cost per wall
//   second, through the real desktop loop with its frame cap;
// - the cold start: the game binary forked and executed 10 times, timed from outside with the
//   monotonic clock from before exec to the line it prints once its first picture is presented
//   (--startup-mark), and to its exit.
// Environment: PP_BENCH_CASES (comma list; a row runs when its name contains one), PP_BENCH_FRAMES
// (timed frames per row, 200), PP_QUALITY (fast, smooth or auto), PP_GAME (the game binary for
// the cold start), PP_BENCH_SKIP (any of "frames,idle,cold"). After the table, Google Benchmark
// times a scene of 5,000 boxes and finding the renderers per camera.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/desktop/DesktopRenderer.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/QualityChooser.h"
#include "engine/desktop/RenderQuality.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "game/SceneNames.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

using namespace engine;

namespace {

constexpr int width = 1280, height = 720;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kProfiledFrames = 40;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::string env(const char* name, const char* fallback = "") {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

bool wanted(const std::string& name) {
    const std::string list = env("PP_BENCH_CASES");
    if (list.empty()) return true;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string part = list.substr(start, comma - start);
        if (!part.empty() && name.find(part) != std::string::npos) return true;
        start = comma + 1;
    }
    return false;
}

bool skipped(const char* part) {
    return env("PP_BENCH_SKIP").find(part) != std::string::npos;
}

bool onDisplay() {
    return !env("DISPLAY").empty();
}

DesktopWindow* window() {
    static std::unique_ptr<DesktopWindow> w = [] {
        std::string why;
        WindowDesc desc{.width = width,
                        .height = height,
                        .resizable = false,
                        .hidden = !onDisplay(),
                        .vsync = false,
                        .allowOffscreen = true,
                        .videoDriver = onDisplay() ? "" : "offscreen"};
        if (const char* samples = std::getenv("PP_SAMPLES")) desc.multisamples = std::atoi(samples);
        auto made = DesktopWindow::open(desc, &why);
        if (!made) std::fprintf(stderr, "no GL window here: %s\n", why.c_str());
        return made;
    }();
    return w.get();
}

std::unique_ptr<testsupport::GameTestHost> gameHost() {
    auto host = std::make_unique<testsupport::GameTestHost>();
    window()->syncScreen(host->service<Screen>());
    scenes::registerGameScenes(host->scenes().registry());
    return host;
}

// What is on screen for a row: a menu as it opens, or a level with the autopilot playing it
// (started again when it has played it).
struct Shown {
    std::string name;
    std::string scene;
    int level = 0;
    // The grown-ups already answered the privacy popup: the menu opens without it.
    bool consentGiven = false;
    std::unique_ptr<testsupport::GameTestHost> host;
    autopilot::Autopilot* pilot = nullptr;

    void open() {
        host.reset();
        host = gameHost();
        if (consentGiven) _PlayerPrefs::SetConsent(1);
        if (level > 0) {
            _PlayerPrefs::SetLevelNumber(level);
            _PlayerPrefs::SetCurrentLevelNumber(level);
            autopilot::AutopilotOptions options;
            options.wholeGame = false;
            pilot = &autopilot::Autopilot::install(*host, options);
        }
        host->scenes().loadScene(level > 0 ? game::sceneForLevel(level) : scene.c_str());
    }
    void frame() {
        if (pilot && pilot->finished()) {
            const RenderQuality quality = host->service<DesktopRenderer>().quality();
            open();
            DesktopRenderer::install(*host, *window()).setQuality(quality);
        }
        host->runFrame(kFrame);
    }
};

struct Row {
    std::string name;
    double median = 0, p99 = 0;
    int meshDraws = 0, shadowDraws = 0, uiDraws = 0;
    std::array<double, static_cast<int>(FramePhase::Count)> phases{};
    double present = 0, rest = 0;
    // Processor time of the whole process (the GL's worker threads too) per timed frame: the
    // work a frame costs, far less swayed by a busy machine than the wall-clock median.
    double cpu = 0;
    // The share of the screen's pixels a timed frame drew, on average (kept frames draw none).
    double redrawn = 0;
    std::string quality;
};

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

Row measure(Shown& shown, int frames) {
    Row row;
    row.name = shown.name;
    shown.open();
    // Past the fade-in and the countdown, headless: only the drawn frames are the renderer's.
    for (int i = 0; i < 240; ++i)
        shown.frame();
    DesktopRenderer* renderer = &DesktopRenderer::install(*shown.host, *window());
    const GlApi& gl = window()->gl();
    auto presentedFrame = [&](double* presentMs) {
        const auto start = Clock::now();
        shown.frame();
        renderer = &shown.host->service<DesktopRenderer>();
        gl.Finish();
        const auto drawn = Clock::now();
        if (!renderer->reusedLastPicture()) window()->swap();
        gl.Finish();
        if (presentMs) *presentMs = std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
        return msSince(start);
    };
    for (int i = 0; i < 10; ++i)
        presentedFrame(nullptr);
    // The quality asked for, or the one the game's own measurement picks on these frames.
    const std::string mode = env("PP_QUALITY", "auto");
    QualityChooser chooser(qualityNamed(mode).value_or(QualityLevel::Smooth));
    renderer->setQuality(RenderQuality::of(chooser.level()));
    for (int i = 0; i < 200 && mode == "auto" && !chooser.settled(); ++i) {
        const auto start = Clock::now();
        shown.frame();
        renderer = &shown.host->service<DesktopRenderer>();
        gl.Finish();
        if (renderer->drewScene() && chooser.addFrame(msSince(start)))
            renderer->setQuality(RenderQuality::of(chooser.level()));
        window()->swap();
    }
    row.quality = qualityName(chooser.level());
    std::vector<double> ms;
    const double cpu0 = processSeconds();
    for (int i = 0; i < frames; ++i) {
        ms.push_back(presentedFrame(nullptr));
        row.meshDraws = std::max(row.meshDraws, renderer->stats().meshDraws);
        row.shadowDraws = std::max(row.shadowDraws, renderer->stats().shadowDraws);
        row.uiDraws = std::max(row.uiDraws, renderer->stats().batchDraws);
        const RenderStats& st = renderer->stats();
        row.redrawn += st.reused    ? 0.0
                       : st.partial ? static_cast<double>(st.redrawnPixels) / (width * height)
                                    : 1.0;
    }
    row.redrawn = 100.0 * row.redrawn / frames;
    row.cpu = (processSeconds() - cpu0) * 1000.0 / frames;
    row.median = percentile(ms, 0.5);
    row.p99 = percentile(ms, 0.99);
    double total = 0;
    for (int i = 0; i < kProfiledFrames; ++i) {
        renderer->setProfiling(true);
        double present = 0;
        total += presentedFrame(&present);
        row.present += present;
        for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p)
            row.phases[p] += renderer->phases().ms(static_cast<FramePhase>(p));
    }
    renderer->setProfiling(false);
    row.present /= kProfiledFrames;
    double phased = row.present;
    for (double& p : row.phases) {
        p /= kProfiledFrames;
        phased += p;
    }
    row.rest = std::max(0.0, total / kProfiledFrames - phased);
    shown.host.reset();
    return row;
}

void printFrameTable() {
    std::vector<Shown> rows;
    auto add = [&rows](std::string name, std::string scene, int level, bool consentGiven = false) {
        rows.emplace_back();
        rows.back().name = std::move(name);
        rows.back().scene = std::move(scene);
        rows.back().level = level;
        rows.back().consentGiven = consentGiven;
    };
    add("main menu", scenes::kMainMenu, 0);
    add("main menu, toys", scenes::kMainMenu, 0, true);
    add("level selection", scenes::kLevelSelection, 0);
    for (int level : {1, 10, 2, 11, 3, 12}) {
        const std::string kind = level == 1 || level == 10   ? "car"
                                 : level == 2 || level == 11 ? "heli"
                                                             : "boat";
        add(kind + " level " + std::to_string(level), "", level);
    }
    const int frames = std::max(20, std::atoi(env("PP_BENCH_FRAMES", "200").c_str()));
    std::printf(
        "Frames at %dx%d %s, %d samples in the window, %d timed frames a row (ms; phases: mean of %d frames "
        "with the GL finished at each boundary)\n",
        width, height, onDisplay() ? "in a window" : "off screen", window()->samples(), frames,
        kProfiledFrames);
    std::printf("%-16s %-7s %7s %7s %6s %7s %6s %5s %6s %4s |", "row", "quality", "median", "p99", "fps",
                "cpu", "drawn%", "draws", "shadow", "ui");
    for (const char* name : framePhaseNames)
        std::printf(" %9s", name);
    std::printf(" %9s %9s\n", "present", "rest");
    for (Shown& shown : rows) {
        if (!wanted(shown.name)) continue;
        const Row r = measure(shown, frames);
        std::printf("%-16s %-7s %7.2f %7.2f %6.1f %7.2f %6.1f %5d %6d %4d |", r.name.c_str(),
                    r.quality.c_str(), r.median, r.p99, r.median > 0 ? 1000.0 / r.median : 0.0, r.cpu,
                    r.redrawn, r.meshDraws, r.shadowDraws, r.uiDraws);
        for (double p : r.phases)
            std::printf(" %9.2f", p);
        std::printf(" %9.2f %9.2f\n", r.present, r.rest);
        std::fflush(stdout);
    }
}

Object* findNamed(Object& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (Transform* child : root.transform().children())
        if (Object* found = findNamed(child->object(), name)) return found;
    return nullptr;
}

// Processor seconds per wall second of the real loop, once `settle` has brought the scene to
// the state to measure.
void printCores(const std::string& name, const char* scene, int level,
                const std::function<void(Host&)>& settle) {
    if (!wanted(name)) return;
    auto host = gameHost();
    if (level > 0) _PlayerPrefs::SetCurrentLevelNumber(level);
    DesktopLoop loop(*host, *window(), AudioDeviceDesc{.driver = "dummy"});
    host->scenes().loadScene(scene);
    // The quality asked for; "auto" lets the loop measure its own as the game does.
    const std::string mode = env("PP_QUALITY", "auto");
    DesktopLoopOptions options;
    options.seconds = 2.5;
    options.quality = qualityNamed(mode).value_or(QualityLevel::Smooth);
    options.chooseQuality = !qualityNamed(mode).has_value();
    loop.run(options);
    options.chooseQuality = false;
    options.quality = host->service<GraphicsQuality>().level();
    settle(*host);
    options.seconds = 1.0;
    loop.run(options);
    // Software GL may still be drawing the settling frames: that work is not the idle screen's.
    window()->gl().Finish();
    const double cpu0 = processSeconds();
    const auto wall0 = Clock::now();
    const std::uint64_t frames0 = loop.frames();
    options.seconds = 3.0;
    loop.run(options);
    const double wall = msSince(wall0) / 1000.0;
    std::printf("%-34s %5.3f cores, %5.1f turns a second (%s)\n", name.c_str(),
                (processSeconds() - cpu0) / wall, static_cast<double>(loop.frames() - frames0) / wall,
                qualityName(options.quality));
    std::fflush(stdout);
}

void printIdleCores() {
    std::printf("\nProcessor time of screens that do not change (goal: at most 0.1 core)\n");
    printCores("level 1 paused", game::sceneForLevel(1), 1, [](Host&) {
        if (GamePlayScript::Static) GamePlayScript::Static->BtnPause();
    });
    printCores("level selection, backdrop stopped", scenes::kLevelSelection, 0, [](Host& host) {
        for (Object* root : host.rootObjects())
            if (Object* backdrop = findNamed(*root, "MenuDecoration")) backdrop->setActive(false);
    });
    printCores("level selection as built (drifts)", scenes::kLevelSelection, 0, [](Host&) {});
    printCores("main menu under the privacy popup", scenes::kMainMenu, 0, [](Host&) {});
}

double monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One start of the game: milliseconds from before exec to its first picture and to its exit
// (negative when it never said it presented one).
std::pair<double, double> coldStartOnce(const std::string& game) {
    int out[2];
    if (pipe(out) != 0) return {-1, -1};
    std::vector<std::string> args = {game, "--startup-mark", "--seconds", "0.3"};
    // Without a display the game draws off screen only for a screenshot.
    if (!onDisplay()) args.insert(args.end(), {"--screenshot", "/tmp/pp-cold-start.png"});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const double start = monotonicMs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(out[0]);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return {-1, -1};
    }
    double first = -1;
    std::string seen;
    char buffer[512];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(got));
        if (first < 0 && seen.find("first frame presented") != std::string::npos)
            first = monotonicMs() - start;
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {first, monotonicMs() - start};
}

void printColdStart() {
    const std::string game = env("PP_GAME", PP_GAME_BINARY);
    std::vector<double> first, exit;
    for (int run = 0; run < 10; ++run) {
        const auto [f, e] = coldStartOnce(game);
        if (f >= 0) first.push_back(f);
        exit.push_back(e);
    }
    std::printf(
        "\nCold start of %s %s, exec to first frame presented, 10 runs: median %.0f ms (min %.0f, max %.0f; "
        "goal 300); to exit %.0f ms\n",
        game.c_str(), onDisplay() ? "in a window" : "off screen", percentile(first, 0.5),
        first.empty() ? -1.0 : *std::min_element(first.begin(), first.end()),
        first.empty() ? -1.0 : *std::max_element(first.begin(), first.end()), percentile(exit, 0.5));
    if (first.size() < 10) std::printf("(%zu of 10 runs never presented a frame)\n", 10 - first.size());
    std::fflush(stdout);
}

void printLoad() {
    double load[3] = {0, 0, 0};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(f);
    }
    std::printf("machine load %.2f %.2f %.2f on %ld cores\n", load[0], load[1], load[2],
                sysconf(_SC_NPROCESSORS_ONLN));
}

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
        const float x = static_cast<float>((i * 7919) % 400) - 200,
                    z = static_cast<float>((i * 104729) % 400) - 200;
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
    if (!window()) return state.SkipWithError("no GL window");
    auto host = gameHost();
    DesktopRenderer& renderer = DesktopRenderer::install(*host, *window());
    fillWithBoxes(*host, 5000);
    addCamera(*host, {0, 0, 1, 1}, 0);
    // The second camera, like the radar: a small square in a corner.
    if (state.range(0) == 2) addCamera(*host, {0.8f, 0.7f, 200.0f / width, 200.0f / height}, 1);
    host->runFrame(kFrame);
    window()->gl().Finish();
    for (auto _ : state) {
        const auto start = Clock::now();
        host->runFrame(kFrame);
        window()->gl().Finish();
        state.SetIterationTime(msSince(start) / 1000.0);
    }
    state.counters["draws"] = renderer.stats().meshDraws;
    state.counters["culled"] = renderer.stats().culled;
}
BENCHMARK(BM_ManyObjectsFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

// What finding the drawable renderers costs each camera: the renderer list and the view test
// against the scan of every object with a cast the renderer did before (the baseline).
void BM_FindRenderersPerCamera(benchmark::State& state) {
    auto host = std::make_unique<testsupport::GameTestHost>();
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

} // namespace

int main(int argc, char** argv) {
    Log::setEcho(false);
    printLoad();
    if (!skipped("frames")) {
        if (!window()) return 1;
        printFrameTable();
    }
    if (!skipped("idle") && window()) printIdleCores();
    if (!skipped("cold")) printColdStart();
    printLoad();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
