// The real-time loop of the desktop game: each turn reads SDL's events into the input, runs one
// host frame of the real time that passed (capped, so a stall does not leap the game ahead), and
// shows the picture the renderer drew. Setting it up installs the renderer, the sound device and
// the input devices on the host.
#pragma once

#include <cstdint>
#include <string>

#include "engine/desktop/DesktopAudio.h"
#include "engine/desktop/DesktopInput.h"

namespace engine {

class DesktopWindow;
class Host;

struct DesktopLoopOptions {
    // The longest frame handed to the host, in real seconds.
    double maxFrameSeconds = 0.1;
    // Turns per second at most, for displays that do not wait for vsync (0: no limit).
    int frameLimit = 120;
    // Stops after this many real seconds; 0 runs until the game quits or the window closes.
    double seconds = 0;
    // With `seconds`: the last picture is written to this PNG before stopping.
    std::string screenshotPath{};
};

class DesktopLoop {
public:
    // The window must outlive the host, and the host this loop.
    DesktopLoop(Host& host, DesktopWindow& window, const AudioDeviceDesc& audio = {});

    // Returns the exit status: 0, or 1 when the screenshot could not be written.
    int run(const DesktopLoopOptions& options = {});
    // Reads the pending events into the input (the first half of a turn).
    void pollEvents();

    DesktopInput& input() { return input_; }
    std::uint64_t frames() const { return frames_; }

private:
    // Follows the app services' screen-sleep setting: never sleep keeps the screen saver off.
    void applyScreenSleep();
    void syncWindow();

    Host& host_;
    DesktopWindow& window_;
    DesktopInput input_;
    std::uint64_t frames_ = 0;
    // SDL keeps the screen awake while a window is open; the app's sleep setting decides here.
    int appliedSleepTimeout_ = 0;
};

} // namespace engine
