// The game's window: an SDL window (resizable, high-DPI aware) with an OpenGL 3.3 core context,
// vsync, and the GL function table for that context. It keeps the Screen service at the size of
// its drawable in pixels and applies the Input service's cursor state.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/desktop/GlApi.h"
#include "engine/desktop/WindowMetrics.h"

namespace engine {

class Input;
class Screen;

struct WindowDesc {
    std::string title = "Pocket Pilots";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    // Samples per pixel of the window itself; a driver without multisampling gets one. The
    // renderer smooths the 3D scene's edges in its own target, so the window needs none.
    int multisamples = 1;
    bool fullscreen = false;
    // SDL falls back to drawing off screen when there is no display. A player would see nothing,
    // so that counts as no window unless asked for (screenshots, tests).
    bool allowOffscreen = false;
    // Forces an SDL video driver ("offscreen" in tests); empty lets SDL choose.
    std::string videoDriver{};
};

class DesktopWindow {
public:
    // Null, with the reason in `error`, when no window or no GL 3.3 context can be had.
    static std::unique_ptr<DesktopWindow> open(const WindowDesc& desc = {}, std::string* error = nullptr);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    const GlApi& gl() const { return gl_; }
    // The window in points and its drawable in pixels, as of now.
    WindowMetrics metrics() const;
    // The Screen service to the drawable's size (and the display's density).
    void syncScreen(Screen& screen) const;
    // Shows or hides the pointer and locks it to the window, as the game asked.
    void applyCursor(const Input& input);
    void swap();
    // Full screen on the window's display at its own resolution (no mode change), or back to a window.
    void setFullscreen(bool on);
    bool fullscreen() const;

    const std::string& videoDriver() const { return videoDriver_; }
    // True when nothing is shown on a display (SDL's offscreen driver).
    bool offscreen() const { return offscreen_; }
    // Samples per pixel the context got (1 without multisampling).
    int samples() const { return samples_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlApi gl_;
    std::string videoDriver_;
    bool offscreen_ = false;
    int samples_ = 1;
    bool videoStarted_ = false;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
};

} // namespace engine
