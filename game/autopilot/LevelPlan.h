// Which level a child plays next from the level selection: the newest open level while it is
// not won yet; once it is won and nothing new opened (a star gate is still shut), an earlier
// level short of three stars replayed (the one played least first, then the fewest stars, then
// the lowest level); nothing once all twelve are open and won. And what a win does to the progress, by the
// game's rules, so a run of plays can be simulated.
#pragma once

#include <array>

namespace autopilot {

struct ProgressView {
    // "Level": the highest open level.
    int open = 1;
    // Stored stars of levels 1 to 12 (0: never won).
    std::array<int, 12> stars{};
    // How often each level has been played so far (not stored by the game: the player's memory).
    std::array<int, 12> plays{};

    // Read from the preferences store through the progress accessors.
    static ProgressView stored();
    int total() const;
    bool allWon() const;
    // After a win of `level` that earned `earned` stars: races store three, other levels their
    // best; "Level" climbs one level at most, by winning the newest open level up to 6, then by
    // any win once the total reaches 14 (up to 9) or 24 (up to 12).
    ProgressView afterWin(int level, int earned) const;
};

// The level to play next, 1 to 12; 0 when the whole game is done.
int nextLevel(const ProgressView& progress);

} // namespace autopilot
