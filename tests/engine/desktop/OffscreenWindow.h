// A small window drawn off screen (SDL's offscreen driver over EGL), shared by a test suite, and
// a headless test host sized to it. Tests skip when this machine cannot make a GL context.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/desktop/DesktopRenderer.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/Screenshot.h"
#include "engine/render/Screen.h"
#include "tests/support/TestHost.h"

namespace desktoptest {

inline constexpr int screenWidth = 160;
inline constexpr int screenHeight = 90;

// A hidden window of this size on the offscreen driver; null (and `whyNot` says why) where no GL
// context can be made.
inline std::unique_ptr<engine::DesktopWindow> openOffscreenWindow(int width, int height, std::string* whyNot) {
    return engine::DesktopWindow::open(engine::WindowDesc{.width = width,
                                                          .height = height,
                                                          .resizable = false,
                                                          .hidden = true,
                                                          .vsync = false,
                                                          .allowOffscreen = true,
                                                          .videoDriver = "offscreen"},
                                       whyNot);
}

class OffscreenWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window() = openOffscreenWindow(screenWidth, screenHeight, &whyNot()); }
    static void TearDownTestSuite() { window().reset(); }

    void SetUp() override {
        if (!window()) GTEST_SKIP() << "no off-screen GL context here: " << whyNot();
        host = std::make_unique<testsupport::TestHost>();
        window()->syncScreen(host->service<engine::Screen>());
    }
    // The host (and its renderer's GL objects) goes before the window.
    void TearDown() override { host.reset(); }

    // Runs one frame and reads back what it drew.
    engine::Texture frame() {
        host->advanceFrames(1);
        return engine::Screenshot::capture(window()->gl(), screenWidth, screenHeight);
    }
    // A pixel in screen coordinates, origin bottom-left.
    static engine::Rgba8 at(const engine::Texture& picture, int x, int y) {
        return picture.pixel(x, picture.height() - 1 - y);
    }

    static std::unique_ptr<engine::DesktopWindow>& window() {
        static std::unique_ptr<engine::DesktopWindow> w;
        return w;
    }
    static std::string& whyNot() {
        static std::string why;
        return why;
    }

    std::unique_ptr<testsupport::TestHost> host;
};

// Channels within `tolerance` of each other (alpha is always opaque on screen).
inline bool near(engine::Rgba8 a, engine::Rgba8 b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

} // namespace desktoptest

// Readable failures: a pixel prints as its channels.
namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
} // namespace engine
