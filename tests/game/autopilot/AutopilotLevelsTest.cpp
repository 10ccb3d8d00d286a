// Every level played by the autopilot headless, through the player's own inputs: each course
// won with three stars, each race finished first.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "game/SceneNames.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/autopilot/Autopilot.h"
#include "game/combat/WeaponAlarm.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

using autopilot::Autopilot;
using autopilot::AutopilotOptions;
using autopilot::LevelRun;
using testsupport::GameTestHost;

namespace {

// Every turret that at some frame counted itself on the helicopter's alarm relay (it tracked the
// helicopter), and how many of them are gone by now.
class TrackingTurrets {
public:
    void look(GameTestHost& host) {
        for (auto* alarm : host.findObjectsOfType<Heliwing::Weapons::Alarm::WeaponAlarm>())
            for (const engine::Ref<engine::Object>& owner : alarm->radarOwners)
                if (engine::Object* turret = owner.get(); turret && !seen(turret)) turrets_.emplace_back(*turret);
    }
    int count() const { return static_cast<int>(turrets_.size()); }
    int destroyed() const {
        int gone = 0;
        for (const engine::Ref<engine::Object>& t : turrets_) gone += t.get() == nullptr ? 1 : 0;
        return gone;
    }

private:
    bool seen(engine::Object* turret) const {
        for (const engine::Ref<engine::Object>& t : turrets_)
            if (t.get() == turret) return true;
        return false;
    }
    std::vector<engine::Ref<engine::Object>> turrets_;
};

LevelRun playLevel(GameTestHost& host, int level, AutopilotOptions options = {},
                   const std::function<void()>& everyFrame = {}) {
    scenes::registerGameScenes(host.scenes().registry());
    _PlayerPrefs::SetLevelNumber(level);
    _PlayerPrefs::SetCurrentLevelNumber(level);
    options.wholeGame = false;
    Autopilot& pilot = Autopilot::install(host, options);
    host.scenes().loadScene(game::sceneForLevel(level));
    host.advanceUntil(
        [&] {
            if (everyFrame) everyFrame();
            return pilot.finished();
        },
        420);
    return pilot.runs().empty() ? LevelRun{} : pilot.runs().back();
}

} // namespace

TEST(AutopilotLevelsTest, WinsEveryLevelWithThreeStars) {
    for (int level = 1; level <= game::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameTestHost host;
        TrackingTurrets turrets;
        const LevelRun run = playLevel(host, level, {}, [&] { turrets.look(host); });
        std::printf("[ autopilot ] level %2d: %s in %.2f s (par %d), %d stars, place %d, %llu frames, "
                    "%d of %d tracking turrets destroyed\n",
                    level, run.won ? "won" : "lost", run.time, run.par, run.stars, run.place,
                    static_cast<unsigned long long>(run.frames), turrets.destroyed(), turrets.count());
        EXPECT_TRUE(run.won) << run.note;
        EXPECT_EQ(run.stars, 3);
        if (game::isRaceLevel(level)) {
            EXPECT_EQ(run.place, 1);
        }
    }
}

// The on-screen controls drive as the keys do: fingers on the gas, brake and arrow buttons, or
// on the gas and brake buttons and the steering wheel's rim.
TEST(AutopilotLevelsTest, WinsACarLevelAndABoatRaceOnTheOnScreenControls) {
    for (const autopilot::DriveWith with : {autopilot::DriveWith::Buttons, autopilot::DriveWith::Wheel})
        for (int level : {4, 3}) {
            SCOPED_TRACE("level " + std::to_string(level) + (with == autopilot::DriveWith::Buttons ? " on buttons" : " on the wheel"));
            GameTestHost host;
            AutopilotOptions options;
            options.with = with;
            const LevelRun run = playLevel(host, level, options);
            EXPECT_TRUE(run.won) << run.note;
            EXPECT_EQ(run.stars, 3) << run.time << " s";
        }
}

// The helicopter turns toward a turret that tracks it and brings it down with homing missiles,
// and the detour still leaves the level won with three stars.
TEST(AutopilotLevelsTest, DestroysATurretThatTrackedItAndStillWins) {
    constexpr int kLevel = 8;
    GameTestHost host;
    TrackingTurrets turrets;
    const LevelRun run = playLevel(host, kLevel, {}, [&] { turrets.look(host); });
    EXPECT_TRUE(run.won) << run.note;
    EXPECT_EQ(run.stars, 3) << run.time << " s";
    EXPECT_GT(turrets.count(), 0);
    EXPECT_GE(turrets.destroyed(), 1) << "of " << turrets.count() << " turrets that tracked it";
}
