#include "scenes/LevelPars.h"

namespace scenes {

// The car levels' pars come from scripted headless drives on the keys (tests/scenes/
// CarLevelsDriveTest: the course line followed with Up/Left/Right/Down held as needed, waiting
// for crossing enemies, 1/60 s frames, clock as the game counts it, goal second included). A good
// drive goes as fast as the way allows; an ordinary one at six tenths of that. Par is the good
// time plus about a tenth, rounded up, so a good drive earns three stars and an ordinary two:
//   level  1: good 12.5 s, ordinary 16.2 s -> 14
//   level  4: good 22.5 s, ordinary 31.5 s -> 25
//   level  6: good 28.6 s, ordinary 42.3 s -> 32 (one lap of the circuit until the race comes)
//   level  7: good 27.2 s, ordinary 34.9 s -> 30
//   level 10: good 33.8 s, ordinary 46.7 s -> 37
std::vector<int> parTimes() {
    return {
        14, // 1  car, measured
        60, // 2  helicopter: provisional; the helicopter levels' engineer sets it
        60, // 3  boat race: provisional; the racing engineer sets it (races store three stars)
        25, // 4  car, measured
        60, // 5  helicopter: provisional; the helicopter levels' engineer sets it
        32, // 6  car race: provisional (the lap course); the racing engineer sets it
        30, // 7  car, measured
        60, // 8  helicopter: provisional; the helicopter levels' engineer sets it
        60, // 9  boat race: provisional; the racing engineer sets it
        37, // 10 car, measured
        60, // 11 helicopter: provisional; the helicopter levels' engineer sets it
        60, // 12 boat race: provisional; the racing engineer sets it
    };
}

} // namespace scenes
