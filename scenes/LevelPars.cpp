#include "scenes/LevelPars.h"

namespace scenes {

// The car levels' pars come from scripted headless drives on the keys (tests/scenes/
// CarLevelsDriveTest: the course line followed with Up/Left/Right/Down held as needed, waiting
// for crossing enemies, 1/60 s frames, clock as the game counts it, goal second included). A good
// drive goes as fast as the way allows; an ordinary one at six tenths of that. Par is the good
// time plus about a tenth, rounded up, so a good drive earns three stars and an ordinary two:
//   level  1: good 12.5 s, ordinary 16.2 s -> 14
//   level  4: good 22.5 s, ordinary 31.5 s -> 25
//   level  7: good 27.2 s, ordinary 34.9 s -> 30
//   level 10: good 33.8 s, ordinary 46.7 s -> 37
// The races' pars come from whole races driven flat out on the keys against the opponents (tests/
// scenes/WholeRaceTest: steering at the course two sensors ahead, 1/30 s frames, the clock as the
// game counts it, the 6 s countdown included), rounded up to the next 5 s. Races store three
// stars whatever the time; the pars set the stars the result popup reveals.
std::vector<int> parTimes() {
    return {
        14, // 1  car, measured
        60, // 2  helicopter: provisional; the helicopter levels' engineer sets it
        80, // 3  boat race: 74.7 s flat out (tests/scenes/WholeRaceTest), countdown included
        25, // 4  car, measured
        60, // 5  helicopter: provisional; the helicopter levels' engineer sets it
        65, // 6  car race: 59.8 s flat out, countdown included
        30, // 7  car, measured
        60, // 8  helicopter: provisional; the helicopter levels' engineer sets it
        105, // 9  boat race: 100.4 s flat out, countdown included
        37, // 10 car, measured
        60, // 11 helicopter: provisional; the helicopter levels' engineer sets it
        150, // 12 boat race: 144.6 s flat out, countdown included
    };
}

} // namespace scenes
