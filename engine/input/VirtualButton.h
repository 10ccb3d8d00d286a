// A named button that on-screen controls press and release ("Fire2"), with the frame and the fixed
// step of each press and release so "down this frame" holds for exactly one frame and "down since
// the last fixed step" for exactly one fixed step.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input/InputFrame.h"

namespace engine {

class VirtualButton {
public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool held() const { return held_; }
    bool pressedIn(std::uint64_t frame) const { return downFrame_ == frame; }
    bool releasedIn(std::uint64_t frame) const { return upFrame_ == frame; }
    bool pressedInStep(std::uint64_t step) const { return downStep_ == step; }
    bool releasedInStep(std::uint64_t step) const { return upStep_ == step; }

    // The change shows in the frame InputFrame::stampForChange names and in the step view until
    // the next fixed step has run. Pressing a held button or releasing a free one changes nothing.
    void press(const InputFrame& clock) {
        if (held_) return;
        held_ = true;
        downFrame_ = clock.stampForChange();
        downStep_ = clock.step;
    }
    void release(const InputFrame& clock) {
        if (!held_) return;
        held_ = false;
        upFrame_ = clock.stampForChange();
        upStep_ = clock.step;
    }

private:
    std::string name_;
    bool held_ = false;
    std::uint64_t downFrame_ = InputFrame::never;
    std::uint64_t upFrame_ = InputFrame::never;
    std::uint64_t downStep_ = InputFrame::never;
    std::uint64_t upStep_ = InputFrame::never;
};

} // namespace engine
