// Which level a child plays next from the level selection: the newest open level while it is
// not won yet; once it is won and nothing new opened (a star gate is still shut), an earlier
// level replayed for stars (the fewest stars first, then the lowest level); nothing once all
// twelve are open and won.
#pragma once

#include <array>

namespace autopilot {

struct ProgressView {
    // "Level": the highest open level.
    int open = 1;
    // Stored stars of levels 1 to 12 (0: never won).
    std::array<int, 12> stars{};

    // Read from the preferences store through the progress accessors.
    static ProgressView stored();
    int total() const;
    bool allWon() const;
};

// The level to play next, 1 to 12; 0 when the whole game is done.
int nextLevel(const ProgressView& progress);

} // namespace autopilot
