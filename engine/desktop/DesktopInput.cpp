/*
 * Translates SDL events into calls on the engine's Input service. Events enter through handle,
 * which sorts them by device; positions pass through the window metrics to become screen
 * coordinates, and SDL finger ids are swapped for the engine's touch ids. Controllers are opened
 * and closed as they come and go, but only after enableControllers has succeeded. The object also
 * lends the first controller's motor to the app's vibration handler, which it takes back on
 * destruction.
 */
#include "engine/desktop/DesktopInput.h"

#include <algorithm>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/desktop/KeyMapping.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"

namespace engine {
namespace {

// 49152 of a possible 65535, about three quarters of full strength, for both motors.
constexpr Uint16 rumbleStrength = 0xC000;
constexpr Uint32 rumbleMilliseconds = 300;

float axisValue(Sint16 raw) {
    // SDL's range is uneven: -32768 / 32767 falls just below -1, so it is clamped.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// Track pads report fingers too, but in pad coordinates: only a touch screen's fingers are
// touches on the game's screen. An unknown device is taken as a screen. SDL knows its devices
// only while its video is running (and must not be asked otherwise).
bool isScreenTouch(SDL_TouchID device) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

} // namespace

DesktopInput::DesktopInput(Host& host) : host_(host), input_(host.service<Input>()) {
    if (auto* platform = host.findService<PlatformServices>()) {
        // The handler holds a pointer to this object, so the destructor has to clear it.
        platform->app().setVibrationHandler([this] { rumble(); });
        ownsVibration_ = true;
    }
}

DesktopInput::~DesktopInput() {
    if (ownsVibration_)
        if (auto* platform = host_.findService<PlatformServices>()) platform->app().setVibrationHandler({});
    // Controllers are closed before the subsystem they belong to is shut down.
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
    if (controllersEnabled_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL can mirror touches as mouse events under a special mouse id. Without this test one finger
// would count both as a touch and as a mouse.
bool DesktopInput::isSynthesisedFromTouch(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        return e.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL:
        return e.wheel.which == SDL_TOUCH_MOUSEID;
    default:
        return false;
    }
}

// True means the event belongs to input, even when it had no effect, such as a key with no
// mapping; false leaves it to others.
bool DesktopInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        requestQuit();
        return true;
    case SDL_WINDOWEVENT:
        // Keys held while another window takes the keyboard would never see their release.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            input_.releaseAll();
            // Forgotten along with the touches released above, so a finger still down across the
            // focus change does not carry on with its old id.
            fingers_.clear();
            return true;
        }
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat sends more key-downs for a key that is already held; they are consumed here
        // and not passed on as presses.
        if (e.key.repeat) return true;
        const Key key = keyFromKeysym(e.key.keysym);
        if (key != Key::None) input_.setKey(key, e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        if (!isSynthesisedFromTouch(e)) handleMouse(e);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e.tfinger, e.type);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handleController(e);
        return true;
    default:
        return false;
    }
}

void DesktopInput::handleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        // A locked pointer stays put; only its motion counts.
        if (input_.cursorLocked())
            input_.addMouseMotion(metrics_.motionToScreen(static_cast<float>(e.motion.xrel),
                                                          static_cast<float>(e.motion.yrel)));
        else
            input_.setMousePosition(metrics_.mouseToScreen(e.motion.x, e.motion.y));
        return;
    }
    if (e.type == SDL_MOUSEWHEEL) {
        // A flipped wheel reports reversed values, so a preciseY of 1 becomes -1 and undoes the
        // reversal.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input_.addScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        return;
    }
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // The button event's own position is used, so a click lands where it happened even if no
    // motion event came first.
    const Vec2 position = metrics_.mouseToScreen(e.button.x, e.button.y);
    switch (e.button.button) {
    case SDL_BUTTON_LEFT:
        // The left button acts as the pointer and takes its position in the same call, unlike the
        // other buttons below.
        if (down)
            input_.pressPointer(position);
        else
            input_.releasePointer(position);
        break;
    case SDL_BUTTON_RIGHT:
    case SDL_BUTTON_MIDDLE:
        input_.setMousePosition(position);
        // SDL numbers middle 2 and right 3, while the engine's indexes here are right 1 and middle
        // 2. Side buttons are ignored.
        input_.setMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
        break;
    default:
        break;
    }
}

void DesktopInput::handleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    if (!isScreenTouch(f.touchId)) return;
    const Vec2 position = metrics_.touchToScreen(f.x, f.y);
    if (type == SDL_FINGERDOWN) {
        // press gives the touch id that later events of this finger look up.
        input_.pressTouch(fingers_.press(f.fingerId), position);
    } else if (type == SDL_FINGERMOTION) {
        // A motion for a finger with no known press is dropped.
        if (auto id = fingers_.find(f.fingerId)) input_.moveTouch(*id, position);
    } else if (auto id = fingers_.release(f.fingerId)) {
        input_.releaseTouch(*id, position);
    }
}

// May be called again without harm: the flag keeps it to one successful init, matched by the one
// quit in the destructor. After a failure a later call tries again.
bool DesktopInput::enableControllers() {
    if (controllersEnabled_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("DesktopInput: no game controller support (") + SDL_GetError() + ")");
        return false;
    }
    controllersEnabled_ = true;
    return true;
}

void DesktopInput::handleController(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Opening a controller needs the subsystem that enableControllers starts.
        if (!controllersEnabled_) return;
        // For an added device `which` is a device index, but for a removed one it is an instance
        // id, which is why closeController searches by instance.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            controllers_.push_back(c);
            Log::info(std::string("DesktopInput: game controller \"") +
                      (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed") + "\" connected");
        }
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        return;
    case SDL_CONTROLLERAXISMOTION:
        // Axes beyond those Input holds are ignored, as are surplus buttons below.
        if (e.caxis.axis < Input::gamepadAxisCount)
            input_.setGamepadAxis(e.caxis.axis, axisValue(e.caxis.value));
        return;
    default:
        // Only button presses and releases get here, as handle sends no other kind. B sets two
        // keys: its own joystick key and Escape.
        if (e.cbutton.button < controllerButtonCount)
            input_.setKey(joystickButtonKey(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        // B is the back key, as Escape is on a keyboard and the system back button on a phone.
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) input_.setKey(Key::Escape, e.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    }
}

void DesktopInput::closeController(SDL_JoystickID instance) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [instance](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
    });
    // A device that was never opened here has nothing to close, and input is left untouched.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
    // A pad pulled out mid-turn must not leave the car steering or a button held.
    for (int axis = 0; axis < Input::gamepadAxisCount; ++axis)
        input_.setGamepadAxis(axis, 0);
    for (int button = 0; button < controllerButtonCount; ++button)
        input_.setKey(joystickButtonKey(button), false);
}

// Shakes only the controller that has been connected longest. False means there is none or SDL
// could not rumble it; the vibration handler ignores the result.
bool DesktopInput::rumble() {
    if (controllers_.empty()) return false;
    return SDL_GameControllerRumble(controllers_.front(), rumbleStrength, rumbleStrength,
                                    rumbleMilliseconds) == 0;
}

void DesktopInput::requestQuit() {
    // Through the app services when the host has them, so the quit takes the same path as the
    // game's own quit button.
    if (auto* platform = host_.findService<PlatformServices>())
        platform->app().quit();
    else
        host_.quit();
}

} // namespace engine
