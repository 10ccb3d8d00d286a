/*
 * Runs the autopilot on a host in three ways: a headless run that steps the frames itself, one
 * level played on the scene already open, and a demo that keeps playing. Each way installs an
 * Autopilot and leaves the playing to it. The two that report subscribe printRun to its level-done
 * event, so a line appears as each level ends.
 */
#include "app/AutopilotRun.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Host.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingProcessLauncher.h"
#include "game/SceneNames.h"
#include "game/autopilot/Autopilot.h"

namespace app {

namespace {

// Game hours the whole game may take before the run is called stuck.
constexpr double kMostRealSeconds = 3600;

void printRun(const autopilot::LevelRun& run) {
    std::printf("level %2d  %-4s  time %7.2f s  par %3d s  %d stars  %6llu frames  %6.3f s wall%s%s\n", run.level,
                run.won ? "won" : "lost", run.time, run.par, run.stars, static_cast<unsigned long long>(run.frames),
                run.wallSeconds, run.note.empty() ? "" : "  ", run.note.c_str());
    // Flushed per level, so a long run shows its progress even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
}

} // namespace

std::unique_ptr<engine::PlatformServices> autopilotPlatform(engine::Settings settings) {
    return std::make_unique<engine::PlatformServices>(std::move(settings),
                                                      std::make_unique<engine::MemoryPreferences>(),
                                                      std::make_unique<engine::RecordingProcessLauncher>());
}

int runAutopilotHeadless(engine::Host& host) {
    autopilot::Autopilot& pilot = autopilot::Autopilot::install(host);
    // Subscribed before the first scene loads, so no level can end unreported.
    pilot.onLevelDone().subscribe(printRun);
    // Status 2 tells a menu that would not load from a game left unfinished, which gives 1.
    if (!host.scenes().loadScene(game::kMainMenuScene)) return 2;
    const auto wallStart = std::chrono::steady_clock::now();
    std::uint64_t frames = 0;
    // The time limit is read from the host's clock, not from wallStart, which serves only the
    // summary.
    while (!pilot.finished() && !host.quitRequested() && host.time().realtimeSinceStartup() < kMostRealSeconds) {
        host.runFrame(kHeadlessFrame);
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Finishing is not enough for status 0: the stop reason must match this text exactly, so the
    // wording has to stay the same as the Autopilot's.
    const bool done = pilot.stopReason() == "whole game done";
    std::printf("autopilot: %s after %zu levels played, %llu frames, %.1f game seconds, %.2f s wall\n",
                pilot.finished() ? pilot.stopReason().c_str() : "not finished", pilot.runs().size(),
                static_cast<unsigned long long>(frames), host.time().realtimeSinceStartup(), wall);
    return done ? 0 : 1;
}

std::string playRunningLevel(engine::Host& host) {
    const std::string& scene = host.scenes().activeSceneName();
    if (scene != game::kCarScene && scene != game::kBoatScene && scene != game::kHeliScene)
        return "no level is running (the scene is \"" + scene + "\")";
    // An autopilot at work is recognised by the name of its object in the host.
    if (host.find("Autopilot")) return "the autopilot is playing already";
    autopilot::AutopilotOptions options;
    options.wholeGame = false;
    options.with = autopilot::DriveWith::Buttons;
    autopilot::Autopilot::install(host, options).onLevelDone().subscribe(printRun);
    return {};
}

void startAttractMode(engine::Host& host) {
    autopilot::AutopilotOptions options;
    options.keepPlaying = true;
    autopilot::Autopilot::install(host, options);
}

} // namespace app
