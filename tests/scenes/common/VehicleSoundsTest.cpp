// The vehicles' sounds in the real scenes: the car's engine revs with the gas and settles when it
// stops, the boat has its own hum, and a race's countdown beeps on 3, 2, 1 and go (while the
// player's own vehicle is marked).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/effects/VehicleEngineSound.h"
#include "game/racing/CountdownBeeps.h"
#include "tests/scenes/car/CarSceneKit.h"

using namespace engine;
using scenetest::named;
using testsupport::GameTestHost;

namespace {

TEST(VehicleSoundsTest, TheCarsEngineRevsWithTheGasAndSettlesWhenItStops) {
    GameTestHost host;
    scenetest::openCarLevel(host, 1);
    Object& car = scenetest::playerCar(host);
    auto* hum = car.getComponent<VehicleEngineSound>();
    ASSERT_NE(hum, nullptr);
    AudioSource* sound = hum->engine.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(sound->loop());
    // This baseline is read before any key goes down. The revving pitch must beat it by more than
    // 0.4, while the settling check at the end measures down from the revving pitch, not back to
    // this one.
    const float idle = sound->pitch();

    auto& input = host.service<Input>();
    input.setKey(Key::UpArrow, true);
    host.advanceSeconds(2);
    const float revving = sound->pitch();
    EXPECT_GT(revving, idle + 0.4f) << "on the gas and moving";
    EXPECT_GT(sound->volume(), hum->idleVolume);
    input.setKey(Key::UpArrow, false);
    input.setKey(Key::Space, true);
    host.advanceSeconds(4);
    input.setKey(Key::Space, false);
    EXPECT_LT(sound->pitch(), revving - 0.3f) << "braked to a stop, it settles back";
}

TEST(VehicleSoundsTest, TheBoatHumsToo) {
    GameTestHost host;
    scenes::registerGameScenes(host.scenes().registry());
    _PlayerPrefs::SetCurrentLevelNumber(3);
    host.scenes().loadScene(game::sceneForLevel(3));
    host.advanceFrames(3);
    Object* boat = named(host, "Player Boat");
    ASSERT_NE(boat, nullptr);
    auto* hum = boat->getComponent<VehicleEngineSound>();
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->engine->isPlaying());
}

TEST(VehicleSoundsTest, ARaceCountdownBeepsOnThreeTwoOneAndGo) {
    for (int level : {3, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameTestHost host;
        scenes::registerGameScenes(host.scenes().registry());
        _PlayerPrefs::SetLevelNumber(level);
        _PlayerPrefs::SetCurrentLevelNumber(level);
        host.scenes().loadScene(game::sceneForLevel(level));
        // Only one frame runs before the search, so the watch below starts early enough to catch
        // the beep on 3.
        host.advanceFrames(1);
        auto* beeps = host.findObjectOfType<CountdownBeeps>();
        ASSERT_NE(beeps, nullptr);
        std::vector<std::string> heard;
        // These hold the previous frame's state. A sound is noted on the frame where it goes from
        // off to on, so a beep that lasts several frames adds one entry, not one per frame.
        bool beeping = false, going = false;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            host.advanceFrames(1);
            // The player's own vehicle wears its pin exactly while the countdown shows.
            EXPECT_EQ(scenetest::shown(host, "YouMarker"), beeps->counter->object().activeInHierarchy()) << frame;
            // A beep counts only in its first 0.05 s. If the source is started again before the
            // last beep has ended, isPlaying stays true throughout, but the time falling back
            // toward 0 still gives a new off-to-on change.
            const bool beepNow = beeps->beep->isPlaying() && beeps->beep->time() < 0.05f;
            const bool goNow = beeps->go->isPlaying();
            // Noting the counter's text on the frame the beep starts makes the final comparison
            // prove that number and sound come together, and that no extra beep is heard during
            // the watch.
            if (beepNow && !beeping) heard.push_back(beeps->counter->text());
            if (goNow && !going) heard.push_back("go");
            beeping = beepNow;
            going = goNow;
        }
        EXPECT_EQ(heard, (std::vector<std::string>{"3", "2", "1", "go"}));
    }
}

} // namespace
