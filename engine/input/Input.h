// The input service: keys, mouse, touches, tilt, gamepad axes, the named axes and buttons, and
// the virtual ones the on-screen controls publish. Devices (the desktop layer, tests) write
// through the device methods at any time; the writes queue and take effect together at the
// start of the next frame, so "pressed this frame" is exact to the frame. Queries report the
// latest frame, also between frames.
//
// Two views of presses, releases and the wheel:
// - the frame view (the queries of Input itself: getKeyDown, getButtonDown, mouseScrollDelta…) is
//   what update, lateUpdate and onGUI read: true for exactly one frame;
// - the step view (`step()`, an InputStep) is what fixedUpdate reads: a press, a release or a wheel
//   turn shows in exactly one fixed step, the first that runs after it, even when a frame runs no
//   fixed step (it waits for the next frame's) or several (only the first sees it). Reading the
//   frame view in fixedUpdate sees a press in every step of its frame, or in none.
// Held state, axes and positions are the same in both.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/PointerSource.h"
#include "engine/core/Math.h"
#include "engine/input/AxisTable.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputStep.h"
#include "engine/input/Key.h"
#include "engine/input/KeyStates.h"
#include "engine/core/PointerEvent.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/input/VirtualInput.h"

namespace engine {

class Input : public PointerSource {
public:
    static constexpr int gamepadAxisCount = 8;

    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The step view, for fixedUpdate (see the top of this file).
    InputStep step() const { return InputStep(*this); }

    // --- Keys and mouse buttons (frame view: for update and lateUpdate) ---
    bool getKey(Key key) const { return keys_.held(key); }
    bool getKeyDown(Key key) const { return keys_.pressedIn(key, frame_.number); }
    bool getKeyUp(Key key) const { return keys_.releasedIn(key, frame_.number); }
    bool anyKey() const { return keys_.anyHeld(); }
    bool anyKeyDown() const { return keys_.anyPressedIn(frame_.number); }
    bool getMouseButton(int button) const { return getKey(mouseButtonKey(button)); }
    bool getMouseButtonDown(int button) const { return getKeyDown(mouseButtonKey(button)); }
    bool getMouseButtonUp(int button) const { return getKeyUp(mouseButtonKey(button)); }

    // --- Pointer: screen pixels, origin bottom-left. The first finger moves it too. ---
    Vec2 mousePosition() const override { return mousePosition_; }
    // Motion this frame, in pixels (touch moves of the finger acting as the mouse included).
    Vec2 mouseDelta() const { return mouseDelta_; }
    // Wheel notches this frame; y > 0 is away from the player. fixedUpdate reads step().mouseWheel().
    Vec2 mouseScrollDelta() const { return scrollDelta_; }
    // True once a real mouse has reported; a finger standing in for it does not count.
    bool mousePresent() const override { return mousePresent_; }
    // Presses, moves and releases of the mouse and of every finger this frame, in order.
    const std::vector<PointerEvent>& pointerEvents() const override { return pointerEvents_; }
    void claimPress(int pointerId) override;

    // --- Touches ---
    int touchCount() const { return static_cast<int>(touches_.touches().size()); }
    const Touch& getTouch(int index) const { return touches_.touches().at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_.touches(); }
    void setSimulateMouseWithTouches(bool on) { simulateMouseWithTouches_ = on; }
    bool simulateMouseWithTouches() const { return simulateMouseWithTouches_; }

    // --- Tilt and gamepad ---
    // Gravity as the device feels it, in g, in the device's frame: x to the screen's right,
    // y to its top, z out of the screen toward the player. Lying face up reads (0, 0, -1).
    Vec3 acceleration() const { return acceleration_; }
    float gamepadAxis(int axis) const;

    // --- Named axes and buttons. A virtual axis that is not zero wins over the devices; a
    // virtual button counts as well as the bound keys. A name that is neither defined nor
    // registered reads 0 / false and is logged once as a set-up fault. ---
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    AxisTable& axes() { return axes_; }
    const AxisTable& axes() const { return axes_; }
    VirtualInput& virtualInput() { return virtual_; }
    const VirtualInput& virtualInput() const { return virtual_; }
    // Every smoothed axis back to 0 at once (after a pause, say).
    void resetInputAxes() { axes_.reset(); }

    // --- The pointer's look, for the desktop window to apply. ---
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorLocked() const { return cursorLocked_; }

    // --- Device side: queued, applied at the start of the next frame in the order given. ---
    void setKey(Key key, bool down);
    void setMouseButton(int button, bool down) { setKey(mouseButtonKey(button), down); }
    void setMousePosition(Vec2 position);
    // Relative motion with the pointer locked: counts in mouseDelta, does not move the pointer.
    void addMouseMotion(Vec2 delta);
    void addScroll(Vec2 notches);
    // The mouse's left button at a position: what a click or a tap on the desktop is.
    void pressPointer(Vec2 position);
    void movePointer(Vec2 position) { setMousePosition(position); }
    void releasePointer(Vec2 position);
    void pressTouch(int fingerId, Vec2 position);
    void moveTouch(int fingerId, Vec2 position);
    void releaseTouch(int fingerId, Vec2 position);
    void cancelTouch(int fingerId);
    // The fingers down now, as a touch screen reports them: new ones press, moved ones move,
    // missing ones lift.
    void setTouches(std::span<const TouchPoint> fingers);
    void setAcceleration(Vec3 gravity);
    void setGamepadAxis(int axis, float value);
    // The window lost focus: every key, button and finger lets go.
    void releaseAll();

    // --- Frame ---
    // Applies what the devices queued and advances the axes; runs once per host frame however
    // often it is called, so the UI can make sure input was read before it routes pointers.
    void readDevices(Host& host) override;
    void beginFrame(Host& host) override { readDevices(host); }
    void endFrame(Host&) override { frame_.open = false; }
    // When the app goes on after a suspension every key, button and finger lets go: what was
    // pressed on the page that covered the game (the key that closed an ad) never reaches it.
    void suspendedChanged(Host&, bool suspended) override {
        if (!suspended) releaseEverything();
    }
    // What the step view showed is consumed: the next fixed step sees only what comes after.
    void afterFixedStep(Host&) override { ++frame_.step; }
    const InputFrame& frame() const { return frame_; }

private:
    friend class InputStep;
    struct DeviceEvent {
        enum class Kind {
            Key,
            MousePosition,
            MouseMotion,
            Scroll,
            TouchPress,
            TouchMove,
            TouchRelease,
            TouchCancel,
            Acceleration,
            GamepadAxis,
            ReleaseAll
        };
        Kind kind;
        Key key = Key::None;
        bool down = false;
        int index = 0; // finger id or gamepad axis
        Vec3 value{0, 0, 0};
    };
    void queue(DeviceEvent e) { pending_.push_back(e); }
    // False when the event must wait for the next frame.
    bool apply(const DeviceEvent& e);
    void applyKey(Key key, bool down);
    // Both views of the keys.
    void setKeyState(Key key, bool down);
    void applyTouch(const DeviceEvent& e, TouchTracker::Result result);
    void releaseEverything();
    void reportUnknown(std::string_view name) const;
    bool known(std::string_view name) const;
    void rememberFinger(int fingerId, Vec2 position, bool down);

    InputFrame frame_;
    std::uint64_t readHostFrame_ = InputFrame::never;
    KeyStates keys_;
    // The keys as the named axes and buttons see them: the same, less a mouse press the UI took.
    KeyStates boundKeys_;
    AxisTable axes_;
    VirtualInput virtual_;
    TouchTracker touches_;
    std::vector<DeviceEvent> pending_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<TouchPoint> deviceFingers_;
    Vec2 mousePosition_{0, 0};
    Vec2 mouseDelta_{0, 0};
    Vec2 motionThisFrame_{0, 0};
    Vec2 scrollDelta_{0, 0};
    // Wheel notches since the step view was last consumed, valid while the stamp is frame_.step.
    Vec2 stepScrollDelta_{0, 0};
    std::uint64_t stepScrollStamp_ = InputFrame::never;
    Vec3 acceleration_{0, 0, -1};
    std::array<float, gamepadAxisCount> gamepad_{};
    bool mousePresent_ = false;
    bool simulateMouseWithTouches_ = true;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
    mutable std::unordered_set<std::string> reportedNames_;
};

} // namespace engine
