// pocket-pilots: the game. Without options it opens the window on the main menu and plays in
// real time until the player quits or closes it; `--scene NAME` starts elsewhere, `--seconds S`
// stops after S seconds, and `--screenshot FILE` (for looking at the screens without sitting at
// them; it draws off screen when there is no display) writes the last picture to a PNG.
// `--headless --scene NAME --seconds S` runs the host without a window for S seconds of fixed
// 1/60 s frames and prints the log and a one-line summary. `--level N` makes N the current level
// ("levelConditions", what the level selection stores before it opens a gameplay scene) so a
// gameplay scene can be started directly; the open levels and stars stay as saved.
// `--autopilot` has the game played by the autopilot from the main menu on a save of its own
// (app/AutopilotRun.h): headless the whole game, one line per level; in the window, on and on.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/platform/PlatformServices.h"
#include "app/AutopilotRun.h"
#include "kits/ads/LocalAdNetwork.h"
#include "kits/analytics/AnalyticsService.h"
#include "game/SceneNames.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"

namespace {

struct Options {
    bool headless = false;
    std::string scene = scenes::kMainMenu;
    double seconds = 5.0;
    bool secondsGiven = false;
    std::string screenshot;
    int level = 0;
    bool autopilot = false;
    bool help = false;
};

bool parse(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--scene") {
            const char* v = value("--scene");
            if (!v) return false;
            out.scene = v;
        } else if (arg == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            char* end = nullptr;
            out.seconds = std::strtod(v, &end);
            if (!end || *end != '\0' || out.seconds < 0) {
                std::fprintf(stderr, "--seconds takes a number of seconds, not \"%s\"\n", v);
                return false;
            }
            out.secondsGiven = true;
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else if (arg == "--level") {
            const char* v = value("--level");
            if (!v) return false;
            char* end = nullptr;
            const long level = std::strtol(v, &end, 10);
            if (!end || *end != '\0' || level < 1 || level > game::kLevelCount) {
                std::fprintf(stderr, "--level takes a level number from 1 to %d, not \"%s\"\n", game::kLevelCount, v);
                return false;
            }
            out.level = static_cast<int>(level);
        } else if (arg == "--autopilot") {
            out.autopilot = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else {
            std::fprintf(stderr, "unknown option \"%s\"\n", argv[i]);
            return false;
        }
    }
    return true;
}

// The services of a desktop run: the user's settings and saved progress, links opened by the
// desktop, analytics to the data directory, and the local ad network. The platform goes first:
// the others use it, and services are removed in the reverse order.
void installDesktopServices(engine::Host& host, const Options& options) {
    auto& platform = host.setService<engine::PlatformServices>(options.autopilot ? app::autopilotPlatform()
                                                                                 : engine::PlatformServices::desktop());
    host.setService<kits::analytics::AnalyticsService>(kits::analytics::AnalyticsService::fromSettings(platform));
    host.setService<kits::ads::AdNetwork>(std::make_unique<kits::ads::LocalAdNetwork>(platform.app()));
}

void applyLevel(const Options& options) {
    if (options.level > 0) _PlayerPrefs::SetCurrentLevelNumber(options.level);
}

int runHeadless(const Options& options) {
    engine::Host host;
    installDesktopServices(host, options);
    applyLevel(options);
    scenes::registerGameScenes(host.scenes().registry());
    if (options.autopilot) return app::runAutopilotHeadless(host);
    if (!host.scenes().loadScene(options.scene)) return 2;
    constexpr double frame = 1.0 / 60.0;
    const auto wallStart = std::chrono::steady_clock::now();
    std::uint64_t frames = 0;
    while (!host.quitRequested() && host.time().realtimeSinceStartup() + 1e-9 < options.seconds) {
        host.runFrame(frame);
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("headless run: scene \"%s\", %llu frames, %.2f game seconds, %.3f wall seconds\n",
                host.scenes().activeSceneName().c_str(), static_cast<unsigned long long>(frames),
                host.time().time(), wall);
    return 0;
}

int runWindowed(const Options& options) {
    const bool screenshot = !options.screenshot.empty();
    std::string error;
    // Declared before the host: the host's renderer draws with the window's GL context.
    auto window = engine::DesktopWindow::open(engine::WindowDesc{.allowOffscreen = screenshot}, &error);
    if (!window) {
        std::fprintf(stderr,
                     "pocket-pilots: cannot open the game window: %s.\n"
                     "Run it without a window with --headless (for example: --headless --seconds 10).\n",
                     error.c_str());
        return 1;
    }
    engine::Host host;
    installDesktopServices(host, options);
    applyLevel(options);
    engine::DesktopLoop loop(host, *window);
    scenes::registerGameScenes(host.scenes().registry());
    if (options.autopilot) app::startAttractMode(host);
    if (!host.scenes().loadScene(options.autopilot ? std::string(scenes::kMainMenu) : options.scene)) return 2;
    engine::DesktopLoopOptions run;
    if (options.secondsGiven || screenshot) run.seconds = options.secondsGiven ? options.seconds : 3.0;
    run.screenshotPath = options.screenshot;
    const auto wallStart = std::chrono::steady_clock::now();
    const int status = loop.run(run);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("window run: scene \"%s\", %llu frames, %.2f wall seconds, %.1f frames per second\n",
                host.scenes().activeSceneName().c_str(), static_cast<unsigned long long>(loop.frames()), wall,
                wall > 0 ? static_cast<double>(loop.frames()) / wall : 0.0);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (options.help) {
        std::printf("usage: pocket-pilots [--headless] [--scene NAME] [--level N] [--seconds S] [--screenshot FILE] [--autopilot]\n");
        return 0;
    }
    return options.headless ? runHeadless(options) : runWindowed(options);
}
