#include "engine/desktop/DesktopWindow.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Callers may pass no string for the error; the reason is then dropped.
bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

bool isOffscreenDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowDesc& desc, std::string* error) {
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    // An asked-for driver wins over the environment's; otherwise the environment (or SDL) chooses.
    if (desc.videoDriver.empty())
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    else
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, desc.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    // The Input service makes its own mouse from touches; SDL's copies are filtered out too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Where there is a system back button, it arrives as a key (AC_BACK, the game's Escape)
    // instead of closing the app behind the game's back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error, std::string("no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    w->videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    w->videoDriver_ = driver ? driver : "";
    w->offscreen_ = isOffscreenDriver(w->videoDriver_);
    if (w->offscreen_ && !desc.allowOffscreen) {
        fail(error,
             "no display (SDL could only draw off screen, with its \"" + w->videoDriver_ + "\" driver)");
        return nullptr;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullscreen && !w->offscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Multisampled first where asked; a driver that cannot gets a plain window and context.
    for (int samples : {desc.multisamples, 0}) {
        if (samples < 0 || (samples == 0 && w->context_)) continue;
        SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
        // A browser's WebGL2 is OpenGL ES 3.0.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        w->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      desc.width, desc.height, flags);
        if (!w->window_) continue;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->samples_ = samples > 1 ? samples : 1;
            break;
        }
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->window_) {
        fail(error, std::string("the window could not be made (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (!w->context_) {
        fail(error, std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Below this the menus' buttons would be too small for a child's finger or eye. (A page's canvas
    // takes the size the page gives it: a phone's screen is smaller.)
#ifndef __EMSCRIPTEN__
    if (desc.resizable) SDL_SetWindowMinimumSize(w->window_, 640, 480);
#endif
    std::string missing;
    if (!w->gl_.load(&missing)) {
        fail(error, "the OpenGL driver lacks " + missing);
        return nullptr;
    }
    // Adaptive vsync where the driver has it: a late frame tears instead of waiting a whole one. (A
    // browser paces the page's frames itself.)
#ifndef __EMSCRIPTEN__
    if (desc.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!desc.vsync) SDL_GL_SetSwapInterval(0);
#endif
    const auto* renderer = reinterpret_cast<const char*>(w->gl_.GetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(w->gl_.GetString(GL_VERSION));
    Log::info(std::string("DesktopWindow: ") + (renderer ? renderer : "?") + ", OpenGL " +
              (version ? version : "?") + " (" + w->videoDriver_ + ", " + std::to_string(w->samples_) +
              (w->samples_ == 1 ? " sample)" : " samples)"));
    return w;
}

// Undoes the steps of opening in reverse: the context goes before its window, and the video
// subsystem last. Each step is guarded because opening may have stopped before reaching it.
DesktopWindow::~DesktopWindow() {
    if (cursorLocked_) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (!cursorVisible_) SDL_ShowCursor(SDL_ENABLE);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Points and pixels differ on a high-density display: a window of 1280 by 720 points at double
// density has a drawable of 2560 by 1440.
WindowMetrics DesktopWindow::metrics() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    return {{static_cast<float>(w), static_cast<float>(h)}, {static_cast<float>(pw), static_cast<float>(ph)}};
}

void DesktopWindow::syncScreen(Screen& screen) const {
    const WindowMetrics m = metrics();
    const int width = static_cast<int>(m.drawableSize.x), height = static_cast<int>(m.drawableSize.y);
    if (screen.width() != width || screen.height() != height) screen.setSize(width, height);
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL may not know the density; the Screen then keeps the value it had. The display's figure
    // is multiplied by the window's pixel scale, so 96 at a scale of 2 becomes 192.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        screen.setDpi(dpi * m.pixelScale().x);
}

void DesktopWindow::applyCursor(const Input& input) {
    // The remembered state starts as visible and unlocked, so a game that never touches the cursor
    // causes no SDL calls here.
    if (input.cursorVisible() != cursorVisible_) {
        cursorVisible_ = input.cursorVisible();
        SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (input.cursorLocked() != cursorLocked_) {
        cursorLocked_ = input.cursorLocked();
        SDL_SetRelativeMouseMode(cursorLocked_ ? SDL_TRUE : SDL_FALSE);
    }
}

void DesktopWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void DesktopWindow::setFullscreen(bool on) {
    // The present state comes from SDL's window flags, so a switch that failed is not mistaken for
    // done and can be tried again.
    if (on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("DesktopWindow: cannot switch full screen (") + SDL_GetError() + ")");
}

bool DesktopWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

} // namespace engine
