// SDL's events to the host: keys, mouse, fingers and game controllers to the Input service (in
// engine screen pixels, origin bottom-left), focus loss as every key letting go, and the window's
// close button as the host's quit. The vibration of the app services rumbles the first game
// controller. Nothing here needs a window, so tests hand it events they make themselves.
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/desktop/FingerSlots.h"
#include "engine/desktop/WindowMetrics.h"

namespace engine {

class Host;
class Input;

class DesktopInput {
public:
    // Controller buttons beyond the engine's joystick keys are dropped.
    static constexpr int controllerButtonCount = 16;

    // Takes over the vibration handler of the host's app services, if it has them.
    explicit DesktopInput(Host& host);
    // Gives the vibration handler back and closes the controllers it opened.
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // The window's sizes, for turning SDL positions into screen pixels; set before handing over
    // the events of a frame.
    void setMetrics(const WindowMetrics& metrics) { metrics_ = metrics; }
    const WindowMetrics& metrics() const { return metrics_; }

    // Passes one event on; false for events that are none of the input's business.
    bool handle(const SDL_Event& event);

    // Starts SDL's game-controller support; controllers already plugged in arrive as added
    // events. False (logged) when the system has none; the game plays on without them.
    bool enableControllers();
    int controllerCount() const { return static_cast<int>(controllers_.size()); }
    // A short rumble of the first controller; false when there is none or it cannot rumble.
    bool rumble();

    // SDL's own copies of touches as mouse events: the Input service makes its own from the
    // fingers, so these would press buttons twice.
    static bool isSynthesisedFromTouch(const SDL_Event& event);

private:
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void handleController(const SDL_Event& event);
    void closeController(SDL_JoystickID instance);
    // Tilt on the desktop: a pad's motion sensor where it has one, else its right stick.
    void tiltFromSensor(const float reaction[3]);
    void tiltFromRightStick();
    void requestQuit();

    Host& host_;
    Input& input_;
    WindowMetrics metrics_;
    FingerSlots fingers_;
    std::vector<SDL_GameController*> controllers_;
    bool controllersEnabled_ = false;
    // Once a motion sensor has spoken, the right stick no longer tilts.
    bool sensorTilts_ = false;
    // The right stick as last reported (the input applies its values later, at the frame).
    float rightX_ = 0, rightY_ = 0;
    bool ownsVibration_ = false;
};

} // namespace engine
