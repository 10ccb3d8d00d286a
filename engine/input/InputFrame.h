// The input's clocks: which frame the "pressed/released this frame" queries report, which frame a
// change made right now belongs to, and which fixed step the step view (InputStep) reports.
#pragma once

#include <cstdint>

namespace engine {

struct InputFrame {
    // Frames counted from 1; 0 before the first one.
    std::uint64_t number = 0;
    // True from the input read at the start of a frame until that frame's end.
    bool open = false;
    // Fixed steps that have consumed the step view so far. A change is stamped with the current
    // value and shows in the step view until the host advances it after the next fixed step.
    std::uint64_t step = 0;

    // A change inside a frame shows in that frame; one made between frames shows in the next.
    std::uint64_t stampForChange() const { return open ? number : number + 1; }
    static constexpr std::uint64_t never = ~std::uint64_t{0};
};

} // namespace engine
