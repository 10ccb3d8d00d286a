#include "scenes/LevelPars.h"

namespace scenes {

std::vector<int> parTimes() {
    return {
        30, // 1  car: provisional until measured
        60, // 2  helicopter: provisional; the helicopter levels' engineer sets it
        60, // 3  boat race: provisional (races store three stars whatever the time)
        40, // 4  car: provisional until measured
        60, // 5  helicopter: provisional; the helicopter levels' engineer sets it
        90, // 6  car race: provisional; the racing engineer sets it (races store three stars)
        50, // 7  car: provisional until measured
        60, // 8  helicopter: provisional; the helicopter levels' engineer sets it
        60, // 9  boat race: provisional; the racing engineer sets it
        60, // 10 car: provisional until measured
        60, // 11 helicopter: provisional; the helicopter levels' engineer sets it
        60, // 12 boat race: provisional; the racing engineer sets it
    };
}

} // namespace scenes
