// A named button that on-screen controls press and release ("Fire2"), with the frame of each
// press and release so "down this frame" holds for exactly one frame.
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

    // `frame` is the frame the change shows in (InputFrame::stampForChange). Pressing a held
    // button or releasing a free one changes nothing.
    void press(std::uint64_t frame) {
        if (held_) return;
        held_ = true;
        downFrame_ = frame;
    }
    void release(std::uint64_t frame) {
        if (!held_) return;
        held_ = false;
        upFrame_ = frame;
    }

private:
    std::string name_;
    bool held_ = false;
    std::uint64_t downFrame_ = InputFrame::never;
    std::uint64_t upFrame_ = InputFrame::never;
};

} // namespace engine
