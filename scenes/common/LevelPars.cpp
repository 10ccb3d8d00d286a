#include "scenes/common/LevelPars.h"

namespace scenes {

// Each par is the time a nine-year-old takes: the child model's 9-year setting (the autopilot
// with a child's hands: 0.15 s reactions, 3 degrees of drifting aim, 0.1 s of steering overshoot,
// a panic every two minutes or so; normal, full-gas, cautious and by-eye players in turn) plays
// each level 24 times, each run a fresh play of the level, and the median time of the runs that
// won it is rounded up to the second. So about half of a nine-year-old's wins earn three stars,
// and a win up to half a minute slower earns two. The races store three stars whatever the time;
// their pars set the stars the result popup reveals, and stay the flat-out time plus a margin
// until a nine-year-old wins them. To measure again after a change to a level:
//   ./play --headless --pars --child-seeds 24
// Measured on the levels as they stand (median of the winning runs, winning runs of 24):
//   level  1: 17.58 s, 24 -> 18        level  7: 44.92 s, 14 -> 45
//   level  2: 31.97 s, 24 -> 32        level  8: 39.31 s, 24 -> 40
//   level  3: no win: 72.8 s flat out, countdown included -> 80
//   level  4: 30.91 s, 22 -> 31        level  9: no win: 99.1 s flat out -> 105
//   level  5: 43.48 s, 20 -> 44        level 10: 43.62 s, 13 -> 44
//   level  6: no win: 57.6 s flat out -> 65
//                                      level 11: 59.50 s, 19 -> 60
//                                      level 12: no win: 143.2 s flat out -> 150
std::vector<int> parTimes() {
    return {
        18,  // 1  car
        32,  // 2  helicopter
        80,  // 3  boat race (flat out + margin)
        31,  // 4  car
        44,  // 5  helicopter
        65,  // 6  car race (flat out + margin)
        45,  // 7  car
        40,  // 8  helicopter
        105, // 9  boat race (flat out + margin)
        44,  // 10 car
        60,  // 11 helicopter
        150, // 12 boat race (flat out + margin)
    };
}

} // namespace scenes
