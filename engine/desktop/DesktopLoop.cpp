#include "engine/desktop/DesktopLoop.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>

#include "engine/core/Host.h"
#include "engine/desktop/DesktopRenderer.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/Screenshot.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Screen.h"

namespace engine {

DesktopLoop::DesktopLoop(Host& host, DesktopWindow& window, const AudioDeviceDesc& audio)
    : host_(host), window_(window), input_(host) {
    DesktopRenderer::install(host, window);
    DesktopAudio::install(host, audio);
    input_.enableControllers();
    syncWindow();
}

void DesktopLoop::syncWindow() {
    window_.syncScreen(host_.service<Screen>());
    input_.setMetrics(window_.metrics());
}

void DesktopLoop::pollEvents() {
    syncWindow();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A resize arrives with the events; positions after it use the new size.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncWindow();
        input_.handle(event);
    }
}

void DesktopLoop::applyScreenSleep() {
    PlatformServices* platform = host_.findService<PlatformServices>();
    const int timeout = platform ? platform->app().sleepTimeout() : AppServices::SystemSetting;
    if (timeout == appliedSleepTimeout_) return;
    appliedSleepTimeout_ = timeout;
    if (timeout == AppServices::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int DesktopLoop::run(const DesktopLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    const Screen& screen = host_.service<Screen>();
    const double shortestTurn = options.frameLimit > 0 ? 1.0 / options.frameLimit : 0;
    auto last = Clock::now();
    double elapsed = 0;
    int status = 0;
    while (!host_.quitRequested()) {
        pollEvents();
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        elapsed += real;
        host_.runFrame(std::min(real, options.maxFrameSeconds));
        ++frames_;
        window_.applyCursor(host_.service<Input>());
        applyScreenSleep();
        if (options.seconds > 0 && elapsed >= options.seconds) {
            if (!options.screenshotPath.empty() &&
                !Screenshot::savePng(window_.gl(), screen.width(), screen.height(), options.screenshotPath))
                status = 1;
            break;
        }
        window_.swap();
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < shortestTurn) SDL_Delay(static_cast<Uint32>((shortestTurn - spent) * 1000.0));
    }
    return status;
}

} // namespace engine
