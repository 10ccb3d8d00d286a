// Held, pressed and released state of every key, with the frame and the fixed step of the last
// press and release, so "pressed this frame" is true for exactly one frame and "pressed since the
// last fixed step" for exactly one fixed step.
#pragma once

#include <array>
#include <cstdint>

#include "engine/input/InputFrame.h"
#include "engine/input/Key.h"

namespace engine {

class KeyStates {
public:
    // A press of a held key or a release of a free one changes nothing.
    void set(Key key, bool down, std::uint64_t frame, std::uint64_t step);
    bool held(Key key) const { return at(key).held; }
    bool pressedIn(Key key, std::uint64_t frame) const { return at(key).downFrame == frame; }
    bool releasedIn(Key key, std::uint64_t frame) const { return at(key).upFrame == frame; }
    bool pressedInStep(Key key, std::uint64_t step) const { return at(key).downStep == step; }
    bool releasedInStep(Key key, std::uint64_t step) const { return at(key).upStep == step; }
    bool anyHeld() const { return heldCount_ > 0; }
    bool anyPressedIn(std::uint64_t frame) const { return lastDownFrame_ == frame; }
    // Every held key lets go in `frame` (the window lost focus).
    void releaseAll(std::uint64_t frame, std::uint64_t step);
    // The key's press this frame never happened: it reads free, with no press and no release.
    void forgetPress(Key key);

private:
    struct State {
        bool held = false;
        std::uint64_t downFrame = InputFrame::never;
        std::uint64_t upFrame = InputFrame::never;
        std::uint64_t downStep = InputFrame::never;
        std::uint64_t upStep = InputFrame::never;
    };
    static std::size_t index(Key key) {
        auto i = static_cast<std::size_t>(key);
        return i < keyCount ? i : 0;
    }
    const State& at(Key key) const { return states_[index(key)]; }

    std::array<State, keyCount> states_{};
    int heldCount_ = 0;
    std::uint64_t lastDownFrame_ = InputFrame::never;
};

} // namespace engine
