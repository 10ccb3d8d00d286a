// pocket-pilots: the game. Without options it opens the window on the main menu and plays in real
// time until the player quits or closes it. CommandLine.cpp has every option (--help lists them):
// another scene, full screen or a window size, a timed run that leaves a screenshot (drawn off
// screen when there is no display), and a headless run of fixed 1/60 s frames with a summary.
// `--autopilot` has the autopilot play (app/AutopilotRun.h); `--child AGE` prints the child-model
// report (app/ChildReport.h).
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutopilotRun.h"
#include "app/ChildReport.h"
#include "app/CommandLine.h"
#include "app/ContentDirectory.h"
#include "app/ScriptedInput.h"
#ifdef __EMSCRIPTEN__
#include "app/PageConnection.h"
#endif
#include "app/TouchDefaults.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/QuietStderr.h"
#include "engine/desktop/WindowSettings.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UserDirectories.h"
#include "kits/ads/LocalAdNetwork.h"
#include "kits/analytics/AnalyticsService.h"
#include "game/SceneNames.h"
#include "game/progress/ProgressRepair.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/services/HouseAds.h"
#include "scenes/GameScenes.h"
#include "scenes/common/SceneAudio.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/web/BrowserPlatform.h"
#endif

namespace {

const std::vector<std::string> sceneNames = {scenes::kMainMenu, scenes::kLevelSelection, scenes::kCar, scenes::kHeli,
                                             scenes::kBoat};

// The services of a desktop run: the user's settings and saved progress, links opened by the
// desktop, analytics to the data directory, and the local ad network. The platform goes first:
// the others use it, and services are removed in the reverse order.
// The game's content folder ships an offline promotion feed with its icons, so the more-games
// panel works without a network; a settings file can point the feed at a real server instead.
void useShippedContent(engine::Settings& settings) {
    if (settings.localContentDirectory.empty())
        settings.localContentDirectory =
            app::findContentDirectory(app::runningExecutable(), PP_INSTALLED_CONTENT_DIR, PP_CONTENT_DIR).string();
    engine::Log::info("content folder: " + settings.localContentDirectory);
    if (settings.promotionFeedUrl != engine::Settings{}.promotionFeedUrl) return;
    std::string path = settings.localContentDirectory + "/promo/feed.json";
    std::string url = "file://";
    for (char c : path) url += c == ' ' ? std::string("%20") : std::string(1, c);
    settings.promotionFeedUrl = url;
}

// The platform services of this run: the player's own, or the autopilot's, which keep nothing.
std::unique_ptr<engine::PlatformServices> makePlatform(const app::GameOptions& options) {
#ifdef __EMSCRIPTEN__
    // The page's settings; its content is packed into its file system at /content.
    engine::Settings settings = engine::web::browserSettings();
#else
    engine::Settings settings = engine::SettingsFile::load();
#endif
    useShippedContent(settings);
    if (options.autopilot) return app::autopilotPlatform(std::move(settings));
#ifdef __EMSCRIPTEN__
    // The browser's own: progress kept in IndexedDB, links in a new tab, the page's visibility as focus.
    return engine::web::browserPlatform(std::move(settings));
#else
    return engine::PlatformServices::desktop(std::move(settings));
#endif
}

void installDesktopServices(engine::Host& host, const app::GameOptions& options) {
    auto& platform = host.setService<engine::PlatformServices>(makePlatform(options));
    // Before any scene reads it: a save left inconsistent by an older build's crash is set right once.
    ProgressRepair::Repair(platform.preferences());
    // The autopilot's play is nobody's: it leaves nothing in the player's analytics log.
    host.setService<kits::analytics::AnalyticsService>(
        options.autopilot ? std::make_unique<kits::analytics::AnalyticsService>(kits::analytics::AnalyticsConfig{})
                          : kits::analytics::AnalyticsService::fromSettings(platform));
    // No ad network is configured on the desktop: the ads advertise the makers' own games.
    kits::ads::LocalAdNetworkConfig ads;
    ads.houseAds = HouseAdsFromFeed(std::filesystem::path(platform.settings().localContentDirectory) / "promo" / "feed.json",
                                    platform.settings().packageName);
    host.setService<kits::ads::AdNetwork>(std::make_unique<kits::ads::LocalAdNetwork>(platform.app(), std::move(ads)));
}

void applyLevel(const app::GameOptions& options) {
    if (options.level > 0) _PlayerPrefs::SetCurrentLevelNumber(options.level);
}

int runHeadless(const app::GameOptions& options) {
    // The report plays each run in a process of its own, so it starts before any host exists.
    if (options.child != 0 || options.oneKey || options.pars) return app::runChildReport(options);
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
                host.scenes().activeSceneName().c_str(), static_cast<unsigned long long>(frames), host.time().time(),
                wall);
    return 0;
}

#ifndef __EMSCRIPTEN__
// The command line's quality wins, then the player's remembered choice; otherwise the first frames
// are measured, starting from what was measured last time, and the pick is remembered.
void chooseQuality(engine::DesktopLoopOptions& run, const app::GameOptions& options,
                   const engine::WindowSettings& remembered, const std::filesystem::path& rememberedPath) {
    std::optional<engine::QualityLevel> fixed = engine::qualityNamed(options.quality);
    if (!fixed && options.quality != "auto") fixed = remembered.chosenQuality;
    run.chooseQuality = !fixed.has_value();
    run.quality = remembered.measuredQuality.value_or(engine::QualityLevel::Smooth);
    if (fixed) run.quality = *fixed;
    run.qualityChosen = [rememberedPath](engine::QualityLevel level) {
        engine::WindowSettings now = engine::WindowSettings::load(rememberedPath);
        if (now.measuredQuality == level) return;
        now.measuredQuality = level;
        now.save(rememberedPath);
    };
    run.qualityPicked = [rememberedPath](engine::QualityLevel level) {
        engine::WindowSettings now = engine::WindowSettings::load(rememberedPath);
        now.chosenQuality = level;
        now.save(rememberedPath);
    };
}

int runWindowed(const app::GameOptions& options, std::chrono::steady_clock::time_point processStart) {
    const bool screenshot = !options.screenshot.empty();
    // The menus' tune takes a while to synthesise: it is made while the window opens (the menu
    // waits for it if it is not done yet).
    auto sounds = std::async(std::launch::async, [] {
        scenes::audio::menuMusic();
        scenes::audio::buttonClick();
    });
    const auto rememberedPath = engine::WindowSettings::defaultPath();
    const engine::WindowSettings remembered = engine::WindowSettings::load(rememberedPath);
    std::string error;
    // Declared before the host: the host's renderer draws with the window's GL context.
    const bool fullscreen = options.fullscreen || (!options.windowGiven && remembered.fullscreen);
    // The display server, the GL driver and the sound library talk on stderr while they start;
    // a player sees none of it unless asked for (--verbose), and the log keeps it.
    std::unique_ptr<engine::QuietStderr> quiet = options.verbose ? nullptr : engine::QuietStderr::begin();
    auto keepStartupNoise = [&quiet](bool show) {
        if (!quiet) return;
        for (const std::string& line : quiet->end())
            show ? (void)std::fprintf(stderr, "%s\n", line.c_str()) : engine::Log::info("system: " + line);
        quiet.reset();
    };
    auto window = engine::DesktopWindow::open(engine::WindowDesc{.width = options.width,
                                                                 .height = options.height,
                                                                 .fullscreen = fullscreen,
                                                                 .allowOffscreen = screenshot},
                                              &error);
    if (!window) {
        // Why there is no window may be in what the libraries said.
        keepStartupNoise(true);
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
    if (options.touch) app::useTouchDefaults(host);
    app::installScriptedInput(host, options.script);
    if (!host.scenes().loadScene(options.autopilot ? std::string(scenes::kMainMenu) : options.scene)) return 2;
    engine::DesktopLoopOptions run;
    if (options.secondsGiven || screenshot) run.seconds = options.secondsGiven ? options.seconds : 3.0;
    run.screenshotPath = options.screenshot;
    run.screenshotFolder = (engine::UserDirectories::picturesHome() / "Pocket Pilots").string();
    run.fullscreenChanged = [rememberedPath](bool on) {
        engine::WindowSettings now = engine::WindowSettings::load(rememberedPath);
        now.fullscreen = on;
        now.save(rememberedPath);
    };
    chooseQuality(run, options, remembered, rememberedPath);
    run.startedUp = [&keepStartupNoise] { keepStartupNoise(false); };
    if (options.startupMark)
        run.firstPresented = [] {
            std::printf("first frame presented\n");
            std::fflush(stdout);
        };
    const auto wallStart = std::chrono::steady_clock::now();
    const int status = loop.run(run);
    keepStartupNoise(false);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (options.verbose || options.secondsGiven || screenshot)
        std::printf("window run: scene \"%s\", %llu frames, %.2f wall seconds, %.1f frames per second, first frame "
                    "after %.0f ms\n",
                    host.scenes().activeSceneName().c_str(), static_cast<unsigned long long>(loop.frames()), wall,
                    wall > 0 ? static_cast<double>(loop.frames()) / wall : 0.0,
                    std::chrono::duration<double, std::milli>(loop.firstFrameAt() - processStart).count());
    return status;
}

#endif

#ifdef __EMSCRIPTEN__
// A browser calls the game once per frame it shows, so a run's parts live as long as the page.
struct BrowserRun {
    std::unique_ptr<engine::DesktopWindow> window;
    std::unique_ptr<engine::Host> host;
    std::unique_ptr<engine::DesktopLoop> loop;
};

void browserTurn(void* run) {
    if (static_cast<BrowserRun*>(run)->loop->turn()) return;
    // The game quit: the page keeps its last picture.
    emscripten_cancel_main_loop();
    engine::Log::info("the game has ended");
}

// The window is the page's canvas, at the size the page lays it out (SDL follows it from then on).
int runInBrowser(const app::GameOptions& options) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth < 1 || cssHeight < 1) {
        cssWidth = options.width;
        cssHeight = options.height;
    }
    static BrowserRun run;
    std::string error;
    run.window = engine::DesktopWindow::open(
        engine::WindowDesc{.width = static_cast<int>(cssWidth), .height = static_cast<int>(cssHeight)}, &error);
    if (!run.window) {
        std::fprintf(stderr, "pocket-pilots: cannot draw in this page: %s.\n", error.c_str());
        return 1;
    }
    run.host = std::make_unique<engine::Host>();
    engine::Host& host = *run.host;
    installDesktopServices(host, options);
    applyLevel(options);
    run.loop = std::make_unique<engine::DesktopLoop>(host, *run.window);
    scenes::registerGameScenes(host.scenes().registry());
    if (options.autopilot) app::startAttractMode(host);
    if (options.touch) app::useTouchDefaults(host);
    app::connectPage(host);
    app::installScriptedInput(host, options.script);
    if (!host.scenes().loadScene(options.autopilot ? std::string(scenes::kMainMenu) : options.scene)) return 2;
    engine::DesktopLoopOptions loop;
    // A phone's browser, or a software renderer, rarely affords the smooth picture's extra samples, and
    // a page cannot time its drawing (WebGL's glFinish returns at once): fast unless asked otherwise
    // (the command line, or the player in the game's settings).
    loop.quality = engine::qualityNamed(options.quality).value_or(engine::QualityLevel::Fast);
    loop.chooseQuality = false;
    if (options.startupMark)
        loop.firstPresented = [] {
            std::printf("first frame presented\n");
            std::fflush(stdout);
        };
    run.loop->begin(loop);
    // 0: at the browser's own pace (requestAnimationFrame); main returns and the page runs on.
    emscripten_set_main_loop_arg(browserTurn, &run, 0, false);
    return 0;
}
#endif

} // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::ParsedCommandLine parsed = app::parseCommandLine(args, sceneNames);
    if (!parsed.ok) {
        std::fprintf(stderr, "pocket-pilots: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::GameOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", app::usageText(sceneNames).c_str());
        return 0;
    }
    if (options.version) {
        std::printf("Pocket Pilots %s\n", app::version);
        return 0;
    }
    // The game's own diagnostics are for developers; a player sees warnings and errors only.
    engine::Log::setEchoLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
#ifdef __EMSCRIPTEN__
    (void)processStart;
    return options.headless ? runHeadless(options) : runInBrowser(options);
#else
    return options.headless ? runHeadless(options) : runWindowed(options, processStart);
#endif
}
