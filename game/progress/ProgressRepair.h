// Brings a saved progress whose keys disagree back in line at start, with a logged warning for each
// repair: "TotalStars" that is not the sum of the twelve star keys, and a highest open level that has
// been won under the rules that open the next one, while the next one is still locked. Saves written
// before a win was kept in one commit could be left so by a crash between the two.
#pragma once

namespace engine {
class PreferencesStore;
}

class ProgressRepair {
public:
    ProgressRepair() = delete;

    // Repairs `store` in one commit; returns how many keys it changed (0 for a sound save).
    static int Repair(engine::PreferencesStore& store);
};
