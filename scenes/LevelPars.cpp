#include "scenes/LevelPars.h"

namespace scenes {

std::vector<int> parTimes() {
    return {
        30, // 1  car: provisional until measured
        60, // 2  helicopter: provisional; the helicopter levels' engineer sets it
        80, // 3  boat race: 76.7 s measured flat out round the course (countdown included)
        40, // 4  car: provisional until measured
        60, // 5  helicopter: provisional; the helicopter levels' engineer sets it
        90, // 6  car race: provisional; the racing engineer sets it (races store three stars)
        50, // 7  car: provisional until measured
        60, // 8  helicopter: provisional; the helicopter levels' engineer sets it
        105, // 9  boat race: 104.3 s measured flat out round the course (countdown included)
        60, // 10 car: provisional until measured
        60, // 11 helicopter: provisional; the helicopter levels' engineer sets it
        150, // 12 boat race: 149.8 s measured flat out round the course (countdown included)
    };
}

} // namespace scenes
