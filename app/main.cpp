// pocket-pilots: the game. `--headless --scene NAME --seconds S` runs the host without a
// window for S seconds of fixed 1/60 s frames and prints the log and a one-line summary.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "kits/ads/LocalAdNetwork.h"
#include "kits/analytics/AnalyticsService.h"
#include "scenes/GameScenes.h"

namespace {

struct Options {
    bool headless = true;
    std::string scene = scenes::kMainMenu;
    double seconds = 5.0;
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
void installDesktopServices(engine::Host& host) {
    auto& platform = host.setService<engine::PlatformServices>(engine::PlatformServices::desktop());
    host.setService<kits::analytics::AnalyticsService>(kits::analytics::AnalyticsService::fromSettings(platform));
    host.setService<kits::ads::AdNetwork>(std::make_unique<kits::ads::LocalAdNetwork>(platform.app()));
}

int runHeadless(const Options& options) {
    engine::Host host;
    installDesktopServices(host);
    scenes::registerGameScenes(host.scenes().registry());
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

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (options.help) {
        std::printf("usage: pocket-pilots [--headless] [--scene NAME] [--seconds S]\n");
        return 0;
    }
    return runHeadless(options);
}
