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
// The helicopter levels' pars come the same way from scripted flights on the keys (tests/scenes/
// HeliLevelsFlightTest: the flight line followed with W, Q/E and Space/C, lift set for each
// point's height, through every ring and checkpoint into the goal, with the turrets firing):
//   level  2: good 24.6 s, ordinary 37.1 s -> 27
//   level  5: good 34.8 s, ordinary 52.1 s -> 38
//   level  8: good 32.2 s, ordinary 48.6 s -> 35
//   level 11: good 51.1 s, ordinary 77.2 s -> 56
std::vector<int> parTimes() {
    return {
        14, // 1  car, measured
        27, // 2  helicopter, measured
        60, // 3  boat race: provisional; the racing engineer sets it (races store three stars)
        25, // 4  car, measured
        38, // 5  helicopter, measured
        32, // 6  car race: provisional (the lap course); the racing engineer sets it
        30, // 7  car, measured
        35, // 8  helicopter, measured
        60, // 9  boat race: provisional; the racing engineer sets it
        37, // 10 car, measured
        56, // 11 helicopter, measured
        60, // 12 boat race: provisional; the racing engineer sets it
    };
}

} // namespace scenes
