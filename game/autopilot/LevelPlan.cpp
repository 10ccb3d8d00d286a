#include "game/autopilot/LevelPlan.h"

#include <algorithm>
#include <numeric>

#include "game/SceneNames.h"
#include "game/progress/_PlayerPrefs.h"

namespace autopilot {

ProgressView ProgressView::stored() {
    ProgressView p;
    p.open = _PlayerPrefs::GetLevelNumber();
    for (int level = 1; level <= game::kLevelCount; ++level)
        p.stars[static_cast<std::size_t>(level - 1)] = _PlayerPrefs::GetLevelStars(level);
    return p;
}

int ProgressView::total() const { return std::accumulate(stars.begin(), stars.end(), 0); }

bool ProgressView::allWon() const {
    return std::all_of(stars.begin(), stars.end(), [](int s) { return s > 0; });
}

ProgressView ProgressView::afterWin(int level, int earned) const {
    ProgressView p = *this;
    if (level < 1 || level > game::kLevelCount) return p;
    int& stored = p.stars[static_cast<std::size_t>(level - 1)];
    stored = game::isRaceLevel(level) ? 3 : std::max(stored, earned);
    if (p.open <= 5) {
        if (level == p.open) ++p.open;
    } else if (p.open <= 8 && p.total() >= 14) {
        ++p.open;
    } else if (p.open >= 9 && p.open <= 11 && p.total() >= 24) {
        ++p.open;
    }
    return p;
}

int nextLevel(const ProgressView& p) {
    const int open = std::clamp(p.open, 1, game::kLevelCount);
    auto stars = [&](int level) { return p.stars[static_cast<std::size_t>(level - 1)]; };
    auto plays = [&](int level) { return p.plays[static_cast<std::size_t>(level - 1)]; };
    for (int level = 1; level <= open; ++level)
        if (stars(level) == 0) return level;
    if (open == game::kLevelCount) return 0;
    // Everything open is won and the next level is behind a star gate: a result short of three
    // stars again, the one played least first (a level that gives no more stars is not replayed
    // for ever), then the weakest, then the lowest.
    int best = 0;
    auto before = [&](int a, int b) {
        if (plays(a) != plays(b)) return plays(a) < plays(b);
        return stars(a) < stars(b);
    };
    for (int level = 1; level <= open; ++level)
        if (stars(level) < 3 && (best == 0 || before(level, best))) best = level;
    // All open levels at three stars: any win counts, the newest is as good as any.
    return best != 0 ? best : open;
}

} // namespace autopilot
