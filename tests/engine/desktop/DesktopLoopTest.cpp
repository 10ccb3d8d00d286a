// The real-time loop over an off-screen window: events pushed into SDL's queue reach the game,
// a resize reaches the Screen, closing the window ends the loop, and a timed run leaves a
// screenshot behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/AppFocus.h"
#include "engine/render/Camera.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/engine/desktop/SdlCallThreads.h"
#include "tests/engine/ui/UiBuilder.h"
#include "tests/support/TempDirectory.h"

using namespace engine;
using desktoptest::screenHeight;
using desktoptest::screenWidth;

namespace {

// Takes the event by value because SDL wants a pointer it may write through, and it copies the
// event into its queue. The result is 1 when queued, 0 when filtered out and negative on error. A
// failed ASSERT leaves this helper, not the test that called it.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Positions are window points with y down, so a click near the bottom of the window has a large y.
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
    // The dummy driver lets each loop open a sound device without needing real hardware.
    const AudioDeviceDesc quietDevice{.driver = "dummy"};
};

TEST_F(DesktopLoopTest, AClickThroughTheWindowPressesAButtonAndClosingTheWindowEndsTheLoop) {
    DesktopLoop loop(*host, *window(), quietDevice);
    // Pumping first brings waiting system events into the queue, so that the flush can discard
    // them too. Otherwise leftovers from opening the window could mix with the events pushed
    // below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    uitest::UiBuilder ui{*host};
    Object& canvas = ui.canvas("Canvas", 0, {screenWidth, screenHeight});
    int clicks = 0;
    // The bottom-left quarter of the screen.
    ui.button("Button", canvas, uitest::at({0, 0}, {80, 45}), &clicks);

    // The window is 90 points high at a scale of 1, so (20, 70) becomes (20.5, 19.5), inside the
    // 80 by 45 button. The later click at (20, 10) becomes (20.5, 79.5), well above it.
    push(click(SDL_MOUSEBUTTONDOWN, 20, 70));
    push(click(SDL_MOUSEBUTTONUP, 20, 70));
    push(click(SDL_MOUSEBUTTONDOWN, 20, 10)); // the top-left quarter: no button there
    push(click(SDL_MOUSEBUTTONUP, 20, 10));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // No time limit is set, so the queued quit is what ends this run. The events were pushed
    // beforehand, so a press and its release may be read together and must still make one click.
    EXPECT_EQ(loop.run(DesktopLoopOptions{.frameLimit = 0}), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(host->quitRequested());
    EXPECT_GE(loop.frames(), 1u);
    // The pointer stays where the last click put it.
    EXPECT_EQ(host->service<Input>().mousePosition(), Vec2(20.5f, 79.5f));
}

TEST_F(DesktopLoopTest, AResizedWindowResizesTheScreen) {
    DesktopLoop loop(*host, *window(), quietDevice);
    SDL_SetWindowSize(window()->sdlWindow(), 200, 100);
    // Polling alone must carry the new size to the Screen and to the input's metrics; no frame is
    // run in between.
    loop.pollEvents();
    const Screen& screen = host->service<Screen>();
    EXPECT_EQ(screen.width(), 200);
    EXPECT_EQ(screen.height(), 100);
    EXPECT_EQ(loop.input().metrics().drawableSize, Vec2(200, 100));
    // Puts the usual size back, and checks that a second change gets through as well.
    SDL_SetWindowSize(window()->sdlWindow(), screenWidth, screenHeight);
    loop.pollEvents();
    EXPECT_EQ(screen.width(), screenWidth);
}

TEST_F(DesktopLoopTest, ATimedRunStopsByItselfAndLeavesItsLastPicture) {
    DesktopLoop loop(*host, *window(), quietDevice);
    host->createObject("Camera").addComponent<Camera>().setClearFlags(CameraClearFlags::SolidColor);
    platformtest::TempDirectory dir;
    const auto path = dir / "last.png";
    // No quit is pushed, so the time limit has to end the run. The result 0 also covers the
    // screenshot having been written.
    EXPECT_EQ(loop.run(DesktopLoopOptions{.frameLimit = 0, .seconds = 0.05, .screenshotPath = path.string()}),
              0);
    EXPECT_FALSE(host->quitRequested()) << "the run ended, the game did not quit";
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_GE(loop.frames(), 1u);

    // The folder x was never created, so the file cannot be opened for writing. The same loop
    // object is used for a second run here.
    EXPECT_EQ(loop.run(DesktopLoopOptions{
                  .frameLimit = 0, .seconds = 0.01, .screenshotPath = (dir / "x/y.png").string()}),
              1)
        << "a screenshot that cannot be written fails the run";
}

// As a browser drives it: the caller owns the loop and asks for one turn per frame it shows.
TEST_F(DesktopLoopTest, TurnedOneAtATimeEachTurnIsAFrameAndTheTurnsEndWithTheRun) {
    DesktopLoop loop(*host, *window(), quietDevice);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    uitest::UiBuilder ui{*host};
    Object& canvas = ui.canvas("Canvas", 0, {screenWidth, screenHeight});
    int clicks = 0;
    ui.button("Button", canvas, uitest::at({0, 0}, {80, 45}), &clicks);

    loop.begin(DesktopLoopOptions{.frameLimit = 0});
    // This turn comes before the click is pushed, which separates the two frames and shows that
    // the first one does not end the run.
    ASSERT_TRUE(loop.turn());
    EXPECT_EQ(loop.frames(), 1u);
    push(click(SDL_MOUSEBUTTONDOWN, 20, 70));
    push(click(SDL_MOUSEBUTTONUP, 20, 70));
    ASSERT_TRUE(loop.turn());
    EXPECT_EQ(loop.frames(), 2u);
    EXPECT_EQ(clicks, 1) << "what came between two turns is read by the second";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    int turns = 0;
    // The cap of 10 makes a loop that ignores the quit fail the check below instead of hanging the
    // test.
    while (loop.turn() && ++turns < 10) {
    }
    EXPECT_LT(turns, 10) << "a quit ends the turns";
    EXPECT_FALSE(loop.turn()) << "and they stay ended";
    EXPECT_EQ(loop.status(), 0);
}

TEST_F(DesktopLoopTest, EachRunStartsAfreshAfterAFailedOne) {
    DesktopLoop loop(*host, *window(), quietDevice);
    platformtest::TempDirectory dir;
    EXPECT_EQ(loop.run(DesktopLoopOptions{
                  .frameLimit = 0, .seconds = 0.05, .screenshotPath = (dir / "x/y.png").string()}),
              1);
    // A second timed run that kept the first one's clock would end early, and with its failure.
    const auto started = std::chrono::steady_clock::now();
    // Had the 0.05 seconds of the first run been kept, about half of this run's 0.1 would already
    // be used up. The test's clock starts before begin, so the time it measures cannot come out
    // shorter than the run itself.
    loop.begin(DesktopLoopOptions{.frameLimit = 0, .seconds = 0.1, .screenshotPath = (dir / "ok.png").string()});
    while (loop.turn()) {
    }
    // The failed run left a status of 1, which begin must have cleared.
    EXPECT_EQ(loop.status(), 0);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 0.1);
    EXPECT_TRUE(std::filesystem::exists(dir / "ok.png"));
}

// The scan code is looked up from the key code through SDL's current layout. Only the press is
// built, so a key pushed this way is never released by an event.
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = 0;
    return e;
}

TEST_F(DesktopLoopTest, LosingTheFocusOrMinimisingTellsTheGameOnceAndMutesUntilItComesBack) {
    DesktopLoop loop(*host, *window(), quietDevice);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto& focus = host->service<AppFocus>();
    int lost = 0, regained = 0;
    focus.lost.subscribe([&] { ++lost; });
    focus.regained.subscribe([&] { ++regained; });
    // Sets the key straight in the Input service, standing in for one the player holds as the
    // focus goes.
    host->service<Input>().setKey(Key::LeftArrow, true);

    // Both events arrive in one poll, and either could count as a loss. Listeners must hear of the
    // change from focused to unfocused, not of each event.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    loop.pollEvents();
    EXPECT_FALSE(focus.focused());
    EXPECT_EQ(lost, 1) << "minimised after losing the focus is still one loss";
    EXPECT_TRUE(host->service<Audio>().muted());
    EXPECT_FALSE(host->service<Input>().getKey(Key::LeftArrow)) << "held keys are let go";

    // The way back is also announced by two events and must likewise be reported once, with the
    // sound unmuted.
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    loop.pollEvents();
    EXPECT_TRUE(focus.focused());
    EXPECT_EQ(regained, 1);
    EXPECT_FALSE(host->service<Audio>().muted());
}

TEST_F(DesktopLoopTest, F12SavesAScreenshotInThePicturesFolderAndF11AndAltEnterSwitchFullScreen) {
    DesktopLoop loop(*host, *window(), quietDevice);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    host->createObject("Camera").addComponent<Camera>().setClearFlags(CameraClearFlags::SolidColor);
    platformtest::TempDirectory dir;
    // Neither level of this folder exists yet. The loop has to create both, or the directory
    // iterator below would throw.
    const auto folder = dir / "Pictures" / "Pocket Pilots";
    std::vector<bool> switches;
    push(key(SDLK_F12));
    push(key(SDLK_F11));
    // Return switches full screen together with Alt, which is why the modifier is set on the event
    // itself.
    push(key(SDLK_RETURN, KMOD_LALT));
    EXPECT_EQ(loop.run(DesktopLoopOptions{.frameLimit = 0,
                                          .seconds = 0.05,
                                          .screenshotFolder = folder.string(),
                                          .fullscreenChanged = [&](bool on) { switches.push_back(on); }}),
              0);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        EXPECT_GT(std::filesystem::file_size(entry.path()), 0u);
        ++pictures;
    }
    // One F12 press gives one picture, however many frames the timed run shows.
    EXPECT_EQ(pictures, 1);
    EXPECT_FALSE(switches.empty()) << "the switch is reported so it can be remembered";
    EXPECT_FALSE(host->service<Input>().getKey(Key::F12)) << "the loop's own keys do not reach the game";
    // Returns the window to windowed mode whatever state the two switches left it in.
    window()->setFullscreen(false);
}

TEST_F(DesktopLoopTest, TheSoundDeviceJoinsWithoutHoldingUpTheFirstFrame) {
    // Cleared before the loop is built, so that the calls recorded are those made from its
    // construction onwards.
    desktoptest::clearSdlSetUpCalls();
    DesktopLoop loop(*host, *window(), quietDevice);
    // Asked right after construction, this can be relied on to be true only if the call waits for
    // the worker to finish.
    EXPECT_TRUE(loop.settleAudio(true));
    EXPECT_EQ(desktoptest::sdlSetUpCallsOffThread(std::this_thread::get_id()), std::vector<std::string>{})
        << "SDL is set up on the main thread only; the worker just opens the device";
    EXPECT_TRUE(loop.settleAudio()) << "settled once, settled for good";
    EXPECT_EQ(host->service<Audio>().mixer().rate(), 44100) << "the dummy device mixes now";
}

} // namespace
