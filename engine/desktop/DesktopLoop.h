// The real-time loop of the desktop game: each turn reads SDL's events into the input, runs one
// host frame of the real time that passed (capped, so a stall does not leap the game ahead), and
// shows the picture the renderer drew, at the display's pace (vsync) or, without it, at most
// `frameLimit` turns a second. Setting it up installs the renderer, the input devices and the
// sound device; the sound device is opened on a worker thread (it can take 150 ms; SDL itself is
// set up on the main thread) and joins the host on a later turn, so the first frame does not wait. The
// player's conventions live here too: F11 and Alt+Enter switch full screen, F12 saves a screenshot in the
// pictures folder, and losing the focus or minimising the window tells the host's AppFocus and mutes the
// sound.
// The renderer's quality is set here too, measured on the first frames when asked (see options).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/desktop/AudioProbe.h"
#include "engine/desktop/DesktopAudio.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/RenderQuality.h"

namespace engine {

class DesktopWindow;
class Host;
class QualityChooser;

struct DesktopLoopOptions {
    // The longest frame handed to the host, in real seconds.
    double maxFrameSeconds = 0.1;
    // Turns per second at most, for displays that do not wait for vsync (0: no limit).
    int frameLimit = 60;
    // Stops after this many real seconds; 0 runs until the game quits or the window closes.
    double seconds = 0;
    // With `seconds`: the last picture is written to this PNG before stopping.
    std::string screenshotPath{};
    // Where F12 puts its pictures (created when missing).
    std::string screenshotFolder{};
    // Told after F11 or Alt+Enter switched full screen on or off (to remember it).
    std::function<void(bool)> fullscreenChanged{};
    // Told once the start is over: the first picture is shown and the sound device has settled.
    std::function<void()> startedUp{};
    // Told right after the first picture was handed to the display.
    std::function<void()> firstPresented{};
    // The quality the renderer starts with; with `chooseQuality` the first frames that draw a 3D
    // scene are timed (QualityChooser) and the level is changed if another holds 60 frames a
    // second, and `qualityChosen` is told the level once the choice is made.
    QualityLevel quality = QualityLevel::Smooth;
    bool chooseQuality = false;
    std::function<void(QualityLevel)> qualityChosen{};
    // Told when the player picked a level in the game (GraphicsQuality): measuring stops.
    std::function<void(QualityLevel)> qualityPicked{};
};

class DesktopLoop {
public:
    // The window must outlive the host, and the host this loop.
    DesktopLoop(Host& host, DesktopWindow& window, const AudioDeviceDesc& audio = {});
    ~DesktopLoop();

    // Returns the exit status: 0, or 1 when the screenshot could not be written.
    int run(const DesktopLoopOptions& options = {});
    // The same run a turn at a time, for a caller that owns the loop (a browser calls one turn per
    // frame it shows): begin() once, then turn() until it returns false; status() is then run()'s.
    void begin(const DesktopLoopOptions& options);
    bool turn();
    int status() const { return status_; }
    // Reads the pending events into the input (the first half of a turn).
    void pollEvents();
    // Installs the sound device once the worker has opened it (or found none). True once settled.
    bool settleAudio(bool wait = false);

    DesktopInput& input() { return input_; }
    std::uint64_t frames() const { return frames_; }
    // When the first picture was shown (or drawn, for a run that stopped on its first frame).
    std::chrono::steady_clock::time_point firstFrameAt() const { return firstFrameAt_; }

private:
    // Follows the app services' screen-sleep setting: never sleep keeps the screen saver off.
    void applyScreenSleep();
    void syncWindow();
    // True when the event was one of the loop's own keys or window events.
    bool handleLoopEvent(const SDL_Event& event);
    void setFocused(bool focused);
    void saveScreenshot(const std::string& folder);
    // Applies a level the player picked in the game; true when there was one.
    bool applyPlayersQuality(const DesktopLoopOptions& options);
    // Times the turn that began at `turnStart` for the quality choice, if it drew a 3D scene.
    void measureQuality(QualityChooser& chooser, std::chrono::steady_clock::time_point turnStart,
                        const DesktopLoopOptions& options);

    Host& host_;
    DesktopWindow& window_;
    DesktopInput input_;
    AudioProbe audio_;
    bool audioSettled_ = false;
    std::uint64_t frames_ = 0;
    // SDL keeps the screen awake while a window is open; the app's sleep setting decides here.
    int appliedSleepTimeout_ = 0;
    bool screenshotWanted_ = false;
    bool fullscreenToggled_ = false;
    std::chrono::steady_clock::time_point firstFrameAt_{};
    // The run begin() started.
    DesktopLoopOptions options_{};
    std::chrono::steady_clock::time_point lastTurn_{};
    double elapsed_ = 0;
    int status_ = 0;
    bool startedUpTold_ = false;
    std::unique_ptr<QualityChooser> chooser_;
};

} // namespace engine
