#include "game/autopilot/ChildSetting.h"

namespace autopilot {

std::optional<ChildSetting> ChildSetting::forAge(int years) {
    ChildSetting s;
    s.years = years;
    switch (years) {
    case 9:
        s.delay = 0.15, s.aimSigma = 3, s.heightSigma = 0.3, s.overshoot = 0.1, s.panicEvery = 120;
        break;
    case 7:
        s.delay = 0.3, s.aimSigma = 6, s.heightSigma = 0.6, s.overshoot = 0.2, s.panicEvery = 60;
        break;
    case 5:
        s.delay = 0.5, s.aimSigma = 10, s.heightSigma = 1.0, s.overshoot = 0.35, s.panicEvery = 30;
        break;
    default:
        return std::nullopt;
    }
    // A quarter of the delay either way: quick and slow reactions of the same child.
    s.jitter = s.delay / 4;
    return s;
}

} // namespace autopilot
