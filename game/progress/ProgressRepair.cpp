#include "game/progress/ProgressRepair.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferencesBatch.h"
#include "engine/platform/PreferencesStore.h"
#include "game/SceneNames.h"
#include "game/progress/_PlayerPrefs.h"

namespace {

// Whether a win while `open` is the highest open level, with `total` stars after it, opens the next
// level: the sequential stage up to level 6, then the 14- and 24-star stages.
bool winOpensNext(int open, int total) {
    if (open >= 1 && open <= 5) return true;
    if (open >= 6 && open <= 8) return total >= 14;
    if (open >= 9 && open <= 11) return total >= 24;
    return false;
}

} // namespace

int ProgressRepair::Repair(engine::PreferencesStore& store) {
    const engine::PreferencesBatch repair(store);
    int changed = 0;

    int total = 0;
    for (int level = 1; level <= game::kLevelCount; ++level) total += store.getInt(_PlayerPrefs::StarKey(level));
    if (const int stored = store.getInt("TotalStars"); stored != total) {
        engine::Log::warning("saved progress repaired: \"TotalStars\" was " + std::to_string(stored) +
                             ", the stars of the levels add up to " + std::to_string(total));
        store.setInt("TotalStars", total);
        ++changed;
    }

    // "Level" never falls, so a won level that is still the highest open one was won while it was: that
    // last win had this total after it, and should have opened the next level.
    const int open = store.getInt("Level");
    if (open >= 1 && open < game::kLevelCount && store.getInt(_PlayerPrefs::StarKey(open)) > 0 &&
        winOpensNext(open, total)) {
        engine::Log::warning("saved progress repaired: level " + std::to_string(open) + " was won with " +
                             std::to_string(total) + " stars in all, but level " + std::to_string(open + 1) +
                             " was still locked; it is open now");
        store.setInt("Level", open + 1);
        ++changed;
    }
    return changed;
}
