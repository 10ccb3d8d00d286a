#include "scenes/common/LevelPars.h"

namespace scenes {

// The car levels' pars come from scripted headless drives on the keys (tests/scenes/
// CarLevelsDriveTest: the course line followed with Up/Left/Right/Down held as needed, waiting
// for crossing enemies, 1/60 s frames, clock as the game counts it, goal second included). A good
// drive goes as fast as the way allows, a steady one at eight tenths of that, an ordinary one at
// six tenths. Par is the good time plus about 15 %, rounded up, so a good or steady drive earns
// three stars and an ordinary one two:
//   level  1: good 12.5 s, steady 13.6 s, ordinary 16.2 s -> 15
//   level  4: good 22.5 s, steady 24.3 s, ordinary 31.5 s -> 26
//   level  7: good 27.2 s, steady 30.8 s, ordinary 34.9 s -> 32
//   level 10: good 33.8 s, steady 35.2 s, ordinary 46.7 s -> 39
// The helicopter levels' pars come the same way from scripted flights on the keys (tests/scenes/
// HeliLevelsFlightTest: the flight line followed with W, Q/E and Space/C, lift set for each
// point's height, through every ring and checkpoint into the goal, with the turrets firing). A
// flight slows more than a drive when the pilot holds back, so par is the steady time rounded up
// plus a second (about the good time plus a fifth): a good or steady flight earns three stars,
// an ordinary one two:
//   level  2: good 24.6 s, steady 29.5 s, ordinary 37.1 s -> 31
//   level  5: good 34.8 s, steady 41.6 s, ordinary 52.1 s -> 43
//   level  8: good 32.2 s, steady 38.7 s, ordinary 48.6 s -> 40
//   level 11: good 51.1 s, steady 61.5 s, ordinary 77.2 s -> 63
// The races' pars come from whole races driven flat out on the keys against the opponents (tests/
// scenes/WholeRaceTest: steering at the course two sensors ahead, 1/30 s frames, the clock as the
// game counts it, the 6 s countdown included), rounded up to a whole 5 s with at least 5 s to
// spare. Races store three stars whatever the time; the pars set the stars the result popup reveals.
std::vector<int> parTimes() {
    return {
        15, // 1  car, measured
        31, // 2  helicopter, measured
        80, // 3  boat race: 72.8 s flat out, countdown included
        26, // 4  car, measured
        43, // 5  helicopter, measured
        65, // 6  car race: 57.6 s flat out, countdown included
        32, // 7  car, measured
        40, // 8  helicopter, measured
        105, // 9  boat race: 99.1 s flat out, countdown included
        39, // 10 car, measured
        63, // 11 helicopter, measured
        150, // 12 boat race: 143.2 s flat out, countdown included
    };
}

} // namespace scenes
