#include "scenes/common/LevelPars.h"

namespace scenes {

// Each par is the time a nine-year-old takes. The child model's 9-year setting (the autopilot with
// a child's hands: 0.15 s reactions, 3 degrees of drifting aim, 0.1 s of steering overshoot, a
// panic every two minutes or so; normal, full-gas, cautious and by-eye players in turn) plays each
// level 24 times, each run a fresh play of the level with the level open; the par is the whole
// second by which half of all the runs had won (a run that did not win counts as slower than any
// win), so a nine-year-old earns three stars in half of its runs and two for a win up to half a
// minute slower. The races store three stars whatever the time; their pars set the stars the
// result popup reveals. To measure again after a change to a level:
//   ./play --headless --pars --child-seeds 24
// Measured on the levels as the races, recovery, helicopter tuning and the car's easing of a turn
// held on past the way left them (runs won of 24, the median of the wins beside the par):
//   level  1: 24, 17.11 s -> 18        level  7: 24, 33.46 s -> 33
//   level  2: 24, 30.42 s -> 31        level  8: 24, 38.97 s -> 39
//   level  3: 24, 115.14 s -> 112      level  9: 24, 162.59 s -> 161
//   level  4: 24, 28.92 s -> 29        level 10: 24, 42.81 s -> 43
//   level  5: 24, 42.94 s -> 43        level 11: 24, 59.93 s -> 60
//   level  6: 24, 66.22 s -> 66        level 12: 24, 175.80 s -> 173
std::vector<int> parTimes() {
    return {
        18,  // 1  car
        31,  // 2  helicopter
        112, // 3  boat race
        29,  // 4  car
        43,  // 5  helicopter
        66,  // 6  car race
        33,  // 7  car
        39,  // 8  helicopter
        161, // 9  boat race
        43,  // 10 car
        60,  // 11 helicopter
        173, // 12 boat race
    };
}

} // namespace scenes
