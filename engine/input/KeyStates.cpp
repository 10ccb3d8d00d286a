/*
 * Stamps each key change with its frame and step, so queries just compare numbers and need no
 * per-frame reset.
 */
#include "engine/input/KeyStates.h"

namespace engine {

void KeyStates::set(Key key, bool down, std::uint64_t frame, std::uint64_t step) {
    if (key == Key::None || key == Key::Count) return;
    State& s = states_[index(key)];
    // Pressed in frame 5 and again in 6, a held key keeps downFrame 5 and counts once in
    // heldCount_.
    if (s.held == down) return;
    s.held = down;
    if (down) {
        s.downFrame = frame;
        s.downStep = step;
        lastDownFrame_ = frame;
        ++heldCount_;
    } else {
        s.upFrame = frame;
        s.upStep = step;
        --heldCount_;
    }
}

void KeyStates::forgetPress(Key key) {
    if (key == Key::None || key == Key::Count) return;
    State& s = states_[index(key)];
    if (!s.held) return;
    s.held = false;
    // No up stamp is set, and the later real release finds the key free, so set ignores it.
    s.downFrame = s.downStep = InputFrame::never;
    --heldCount_;
}

void KeyStates::releaseAll(std::uint64_t frame, std::uint64_t step) {
    for (std::size_t i = 0; i < keyCount; ++i)
        if (states_[i].held) set(static_cast<Key>(i), false, frame, step);
}

} // namespace engine
