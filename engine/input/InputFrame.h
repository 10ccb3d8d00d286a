// The input's frame clock: which frame the "pressed/released this frame" queries report, and
// which frame a change made right now belongs to.
#pragma once

#include <cstdint>

namespace engine {

struct InputFrame {
    // Frames counted from 1; 0 before the first one.
    std::uint64_t number = 0;
    // True from the input read at the start of a frame until that frame's end.
    bool open = false;

    // A change inside a frame shows in that frame; one made between frames shows in the next.
    std::uint64_t stampForChange() const { return open ? number : number + 1; }
    static constexpr std::uint64_t never = ~std::uint64_t{0};
};

} // namespace engine
