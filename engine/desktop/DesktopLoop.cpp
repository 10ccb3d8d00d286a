/*
 * Runs the desktop game one turn at a time. A turn polls the window's events, hands over the sound
 * device once its probe has ended, runs one host frame, adjusts the picture's quality, saves any
 * screenshot and finally swaps the window. begin must come before the first turn, since it stores
 * the options and resets the clock, the status and the quality chooser that turns work with. Event
 * handling mostly leaves flags behind, which the turn acts on at the point where the frame is in
 * the right state.
 */
#include "engine/desktop/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopRenderer.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/QualityChooser.h"
#include "engine/desktop/Screenshot.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/input/Input.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Screen.h"

namespace engine {

DesktopLoop::DesktopLoop(Host& host, DesktopWindow& window, const AudioDeviceDesc& audio)
    : host_(host), window_(window), input_(host), audio_(audio) {
    DesktopRenderer::install(host, window);
    input_.enableControllers();
    // Gives the Screen service and the input their sizes now, so both have them before the first
    // turn polls events.
    syncWindow();
}

DesktopLoop::~DesktopLoop() {
    // The worker may still be probing: it finishes before SDL and the host go.
    settleAudio(true);
}

// True means the outcome is known, with or without a device; false means the probe is still
// running and `wait` was not set. Until a device is handed over, the Audio service keeps the mixer
// it already has. Later calls return at once, so the result is taken and logged a single time.
bool DesktopLoop::settleAudio(bool wait) {
    if (audioSettled_) return true;
    if (!audio_.finished(wait)) return false;
    audioSettled_ = true;
    std::unique_ptr<DesktopAudio> device = audio_.take();
    if (!device) {
        Log::warning("DesktopAudio: no sound device (" + audio_.problem() + "); the game runs silent");
        return true;
    }
    // Logged before the move below, which leaves `device` null.
    Log::info(device->description());
    host_.service<Audio>().setMixer(std::move(device));
    return true;
}

void DesktopLoop::syncWindow() {
    window_.syncScreen(host_.service<Screen>());
    input_.setMetrics(window_.metrics());
}

void DesktopLoop::setFocused(bool focused) {
    host_.service<Audio>().setMuted(!focused);
    host_.service<AppFocus>().setFocused(focused);
}

// True means the loop used the event up and the input does not get it.
bool DesktopLoop::handleLoopEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        // Shown again, resized, uncovered: the kept picture may be gone, so draw a fresh one.
        if (auto* renderer = host_.findService<DesktopRenderer>()) renderer->requestRedraw();
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setFocused(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Positions after a resize use the new size.
            syncWindow();
            break;
        default:
            break;
        }
        return false; // the input sees window events too (it lets go of held keys)
    }
    // Repeats are ignored, so holding F11 toggles fullscreen once instead of flickering between
    // the modes.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        window_.setFullscreen(!window_.fullscreen());
        // Only noted here: turn reports it after all waiting events are handled, so two toggles in
        // one poll give one callback with the final mode.
        fullscreenToggled_ = true;
        return true;
    }
    if (key == SDLK_F12) {
        screenshotWanted_ = true;
        // The picture is read from the frame being drawn, so this one must be drawn.
        if (auto* renderer = host_.findService<DesktopRenderer>()) renderer->requestRedraw();
        return true;
    }
    return false;
}

void DesktopLoop::pollEvents() {
    // Brings the sizes up to date before any event's position is converted with them; a resize
    // found in the queue syncs again for the events behind it.
    syncWindow();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!handleLoopEvent(event)) input_.handle(event);
}

void DesktopLoop::applyScreenSleep() {
    PlatformServices* platform = host_.findService<PlatformServices>();
    const int timeout = platform ? platform->app().sleepTimeout() : AppServices::SystemSetting;
    // SDL is called only when the setting changes. Any value other than NeverSleep hands the
    // screen back to the system's own timeout.
    if (timeout == appliedSleepTimeout_) return;
    appliedSleepTimeout_ = timeout;
    if (timeout == AppServices::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopLoop::saveScreenshot(const std::string& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::error_code error;
    // With an error code this call does not throw; a folder that could not be made shows up as a
    // failed save below.
    std::filesystem::create_directories(dir, error);
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", std::localtime(&now));
    std::filesystem::path file = dir / (std::string("Pocket Pilots ") + stamp + ".png");
    // The stamp is only as fine as a second, so a second shot within it gets " (2)" and a third "
    // (3)" rather than overwriting the earlier one.
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = dir / (std::string("Pocket Pilots ") + stamp + " (" + std::to_string(n) + ").png");
    const Screen& screen = host_.service<Screen>();
    if (Screenshot::savePng(window_.gl(), screen.width(), screen.height(), file.string())) {
        std::printf("Screenshot saved to %s\n", file.string().c_str());
        ScreenNotice::show(host_, "Screenshot saved");
    } else {
        std::printf("The screenshot could not be saved in %s\n", dir.string().c_str());
        ScreenNotice::show(host_, "The screenshot could not be saved");
    }
    std::fflush(stdout);
}

// True tells turn to discard the chooser, so later measurements cannot override what the player
// picked.
bool DesktopLoop::applyPlayersQuality(const DesktopLoopOptions& options) {
    const std::optional<QualityLevel> chosen = host_.service<GraphicsQuality>().takeChoice();
    if (!chosen) return false;
    if (auto* renderer = host_.findService<DesktopRenderer>()) renderer->setQuality(RenderQuality::of(*chosen));
    if (options.qualityPicked) options.qualityPicked(*chosen);
    return true;
}

void DesktopLoop::measureQuality(QualityChooser& chooser, std::chrono::steady_clock::time_point turnStart,
                                 const DesktopLoopOptions& options) {
    auto* renderer = host_.findService<DesktopRenderer>();
    if (!renderer || !renderer->drewScene()) return;
    // The render time without the display's pace: a vsync wait would count as a slow frame.
    window_.gl().Finish();
    // turnStart is taken just before the host's frame, so the time covers the game's update as
    // well as the drawing, but not event polling.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - turnStart).count();
    if (chooser.addFrame(ms)) {
        // The renderer and the GraphicsQuality service are set together so that both hold the same
        // level.
        renderer->setQuality(RenderQuality::of(chooser.level()));
        host_.service<GraphicsQuality>().setLevel(chooser.level());
    }
    // Reached with a settled chooser only once, because turn stops measuring after that; the
    // callback therefore fires a single time per chooser.
    if (chooser.settled()) {
        Log::info(std::string("DesktopLoop: the picture's quality is ") + qualityName(chooser.level()));
        if (options.qualityChosen) options.qualityChosen(chooser.level());
    }
}

void DesktopLoop::begin(const DesktopLoopOptions& options) {
    options_ = options;
    // Starts the clock here so that loading done before begin does not count as part of the first
    // frame.
    lastTurn_ = std::chrono::steady_clock::now();
    elapsed_ = 0;
    status_ = 0;
    startedUpTold_ = false;
    if (auto* renderer = host_.findService<DesktopRenderer>()) renderer->setQuality(RenderQuality::of(options.quality));
    host_.service<GraphicsQuality>().setLevel(options.quality);
    chooser_.reset();
    if (options.chooseQuality) chooser_ = std::make_unique<QualityChooser>(options.quality);
}

bool DesktopLoop::turn() {
    using Clock = std::chrono::steady_clock;
    if (host_.quitRequested()) return false;
    const DesktopLoopOptions& options = options_;
    pollEvents();
    const bool settled = settleAudio();
    // Needs a finished frame as well as settled audio, so the earliest this can be told is the
    // second turn.
    if (settled && frames_ > 0 && !startedUpTold_) {
        startedUpTold_ = true;
        if (options.startedUp) options.startedUp();
    }
    if (fullscreenToggled_) {
        fullscreenToggled_ = false;
        if (options.fullscreenChanged) options.fullscreenChanged(window_.fullscreen());
    }
    // A run that ends in a screenshot draws every frame: any of them may be the last.
    if (!options.screenshotPath.empty())
        if (auto* renderer = host_.findService<DesktopRenderer>()) renderer->requestRedraw();
    const auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - lastTurn_).count();
    lastTurn_ = now;
    elapsed_ += real;
    // Only the game's step is capped. After a 3 second stall with a cap of 0.1, the game advances
    // 0.1 seconds while elapsed_ grows by 3.
    host_.runFrame(std::min(real, options.maxFrameSeconds));
    if (applyPlayersQuality(options)) chooser_.reset();
    if (chooser_ && !chooser_->settled()) measureQuality(*chooser_, now, options);
    // This value stays if the run ends in this same turn; otherwise it is replaced after the first
    // swap below.
    if (++frames_ == 1) firstFrameAt_ = Clock::now();
    window_.applyCursor(host_.service<Input>());
    applyScreenSleep();
    // Must come before the swap, after which the back buffer's content is undefined.
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        saveScreenshot(options.screenshotFolder);
    }
    // Zero or negative `seconds` sets no time limit. The last frame is saved but not swapped, and
    // a failed save becomes status 1, which run returns.
    if (options.seconds > 0 && elapsed_ >= options.seconds) {
        const Screen& screen = host_.service<Screen>();
        if (!options.screenshotPath.empty() &&
            !Screenshot::savePng(window_.gl(), screen.width(), screen.height(), options.screenshotPath))
            status_ = 1;
        return false;
    }
    // A kept picture is still on show: swapping would bring up an older one.
    const auto* renderer = host_.findService<DesktopRenderer>();
    if (!renderer || !renderer->reusedLastPicture()) window_.swap();
    if (frames_ == 1) {
        firstFrameAt_ = Clock::now();
        if (options.firstPresented) options.firstPresented();
    }
    return true;
}

int DesktopLoop::run(const DesktopLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    // A limit of 60 gives about 16.67 ms per turn; no limit gives 0, which no turn can undercut,
    // so no delay is made.
    const double shortestTurn = options.frameLimit > 0 ? 1.0 / options.frameLimit : 0;
    begin(options);
    for (;;) {
        const auto turnStart = Clock::now();
        if (!turn()) break;
        // Vsync may not hold the turn back (off screen, some drivers): the cap does, so an idle
        // menu does not spin the processor.
        const double spent = std::chrono::duration<double>(Clock::now() - turnStart).count();
        // The wait is cut to whole milliseconds: a turn that took 4 ms of 16.67 waits 12, not
        // 12.67.
        if (spent < shortestTurn) SDL_Delay(static_cast<Uint32>((shortestTurn - spent) * 1000.0));
    }
    return status_;
}

} // namespace engine
