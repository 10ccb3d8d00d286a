// The real-time loop over an off-screen window: events pushed into SDL's queue reach the game,
// a resize reaches the Screen, closing the window ends the loop, and a timed run leaves a
// screenshot behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/desktop/DesktopLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/engine/ui/UiBuilder.h"
#include "tests/support/TempDirectory.h"

using namespace engine;
using desktoptest::screenHeight;
using desktoptest::screenWidth;

namespace {

void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event click(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

struct DesktopLoopTest : desktoptest::OffscreenWindowTest {
    const AudioDeviceDesc quietDevice{.driver = "dummy"};
};

TEST_F(DesktopLoopTest, AClickThroughTheWindowPressesAButtonAndClosingTheWindowEndsTheLoop) {
    DesktopLoop loop(*host, *window(), quietDevice);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    uitest::UiBuilder ui{*host};
    Object& canvas = ui.canvas("Canvas", 0, {screenWidth, screenHeight});
    int clicks = 0;
    // The bottom-left quarter of the screen.
    ui.button("Button", canvas, uitest::at({0, 0}, {80, 45}), &clicks);

    push(click(SDL_MOUSEBUTTONDOWN, 20, 70));
    push(click(SDL_MOUSEBUTTONUP, 20, 70));
    push(click(SDL_MOUSEBUTTONDOWN, 20, 10)); // the top-left quarter: no button there
    push(click(SDL_MOUSEBUTTONUP, 20, 10));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(loop.run(DesktopLoopOptions{.frameLimit = 0}), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(host->quitRequested());
    EXPECT_GE(loop.frames(), 1u);
    EXPECT_EQ(host->service<Input>().mousePosition(), Vec2(20.5f, 79.5f));
}

TEST_F(DesktopLoopTest, AResizedWindowResizesTheScreen) {
    DesktopLoop loop(*host, *window(), quietDevice);
    SDL_SetWindowSize(window()->sdlWindow(), 200, 100);
    loop.pollEvents();
    const Screen& screen = host->service<Screen>();
    EXPECT_EQ(screen.width(), 200);
    EXPECT_EQ(screen.height(), 100);
    EXPECT_EQ(loop.input().metrics().drawableSize, Vec2(200, 100));
    SDL_SetWindowSize(window()->sdlWindow(), screenWidth, screenHeight);
    loop.pollEvents();
    EXPECT_EQ(screen.width(), screenWidth);
}

TEST_F(DesktopLoopTest, ATimedRunStopsByItselfAndLeavesItsLastPicture) {
    DesktopLoop loop(*host, *window(), quietDevice);
    host->createObject("Camera").addComponent<Camera>().setClearFlags(CameraClearFlags::SolidColor);
    platformtest::TempDirectory dir;
    const auto path = dir / "last.png";
    EXPECT_EQ(loop.run(DesktopLoopOptions{.frameLimit = 0, .seconds = 0.05, .screenshotPath = path.string()}),
              0);
    EXPECT_FALSE(host->quitRequested()) << "the run ended, the game did not quit";
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_GE(loop.frames(), 1u);

    EXPECT_EQ(loop.run(DesktopLoopOptions{
                  .frameLimit = 0, .seconds = 0.01, .screenshotPath = (dir / "x/y.png").string()}),
              1)
        << "a screenshot that cannot be written fails the run";
}

} // namespace
