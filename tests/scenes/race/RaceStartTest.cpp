// The race countdown in the real race scenes: the 3-2-1 texts, colours and intro cameras, go at
// 6 s of game time with nothing moving before it, the pause freezing it, and the race speed.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/racing/PositoningMeshContols.h"
#include "game/progress/GameManager.h"
#include "kits/vehicles/AIDriver.h"
#include "game/racing/Rankline_Position.h"
#include "kits/vehicles/RunRecorder.h"
#include "scenes/race/RacePaint.h"
#include "tests/scenes/race/RaceTestKit.h"
#include "tests/scenes/SceneTestKit.h"

using namespace engine;
using racetest::kRaceFrame;
using testsupport::GameTestHost;

namespace {

// Each test gets its own host. The accessors read the Static pointers on every call instead of
// caching them, so they are only usable once open() has loaded a race scene.
struct RaceStartTest : ::testing::Test {
    GameTestHost host;
    StartRace& race() { return *StartRace::Static; }
    Text& counter() { return *race().counter->getComponent<Text>(); }
    bool camera(int i) { return race().cameras[static_cast<std::size_t>(i)]->activeSelf(); }
    bool mainCamera() { return Game_Controller::Static->mainCamera->activeSelf(); }
    // Game time since the scene's first frame, when the countdown started.
    double sceneStart = 0;
    // Counts from the end of the one frame that openRace() has already run. It is scaled time: it
    // stands still while the time scale is 0 and runs 1.3 times as fast as real time once a boat
    // race has gone.
    double gameTime() { return host.time().timeAsDouble() - sceneStart; }
    void open(int level) {
        racetest::openRace(host, level);
        sceneStart = host.time().timeAsDouble();
    }
    // Runs whole frames until game time reaches the target, so it can stop up to a frame late:
    // 1.95 s takes 59 frames of 1/30 s and ends near 1.967 s. The 1e-9 keeps accumulated rounding
    // from adding a frame. It must not be called while the game is paused, because game time would
    // never arrive.
    void runGameTo(double seconds) {
        while (gameTime() < seconds - 1e-9) host.runFrame(kRaceFrame);
    }
};

TEST_F(RaceStartTest, CountsDownThreeTwoOneWithItsCamerasAndGoesAtSixSeconds) {
    open(3);
    struct Step {
        double at;
        const char* text;
        Color colour;
        bool cam0, cam1, cam2, main;
    };
    // The samples sit 0.05 s, one and a half frames, to either side of the changes at 2 s and 6 s,
    // so a frame of rounding cannot tip them over. From 5.25 s the main camera is already on while
    // the third intro camera is still active; that one goes off only at go.
    const Step steps[] = {{0.05, "3", {0, 1, 1, 1}, true, false, false, false},
                          {1.95, "3", {0, 1, 1, 1}, true, false, false, false},
                          {2.05, "2", {0, 1, 0, 1}, false, true, false, false},
                          {4.05, "1", {1, 0, 0, 1}, false, false, true, false},
                          {5.25, "1", {1, 0, 0, 1}, false, false, true, true},
                          {5.95, "1", {1, 0, 0, 1}, false, false, true, true}};
    // The rows must stay in rising order of time, since runGameTo() can only move forward.
    for (const Step& s : steps) {
        runGameTo(s.at);
        SCOPED_TRACE(s.at);
        EXPECT_TRUE(race().counter->activeSelf());
        EXPECT_EQ(counter().text(), s.text);
        EXPECT_EQ(counter().color(), s.colour);
        EXPECT_EQ(camera(0), s.cam0);
        EXPECT_EQ(camera(1), s.cam1);
        EXPECT_EQ(camera(2), s.cam2);
        EXPECT_EQ(mainCamera(), s.main);
        EXPECT_FALSE(race().started());
        EXPECT_FLOAT_EQ(host.time().timeScale(), 1.0f);
    }
    runGameTo(6.05);
    EXPECT_TRUE(race().started());
    EXPECT_FALSE(race().counter->activeSelf());
    EXPECT_FALSE(camera(2));
    EXPECT_TRUE(mainCamera());
    EXPECT_TRUE(race().lapsText->activeSelf());
    EXPECT_TRUE(race().positionText->activeSelf());
    EXPECT_TRUE(GamePlayScript::Static->controls->activeSelf());
    EXPECT_FLOAT_EQ(host.time().timeScale(), 1.3f);
    // The opponents' drivers are expected to be enabled at go.
    for (const auto& car : race().aiCars) EXPECT_TRUE(car->getComponent<kits::vehicles::AIDriver>()->enabled());
    auto* recorder = host.findObjectOfType<kits::vehicles::RunRecorder>();
    EXPECT_TRUE(recorder->recording());
    for (const auto& mesh : PositoningMeshContols::Static->meshes)
        EXPECT_TRUE(mesh->getComponent<MeshRenderer>()->enabled()) << "markers shown at go";

    // The badge over the player's boat shows its place once the race runs.
    host.runFrame(kRaceFrame);
    Transform* badgeAt = racetest::playerVehicle().transform().find("PlacePlane");
    ASSERT_NE(badgeAt, nullptr);
    Object& badge = badgeAt->object();
    // A reference to the live component, read after the extra frame above so that the place and
    // the badge come from the same frame.
    const auto& place = *racetest::playerVehicle().getComponent<Rankline_Position>();
    EXPECT_TRUE(badge.getComponent<MeshRenderer>()->enabled());
    // The race position indexes the badge table directly, with no offset.
    EXPECT_EQ(badge.getComponent<MeshRenderer>()->material()->mainTexture(),
              scenes::racepaint::placeBadges()[static_cast<std::size_t>(place.currentRacePosition)]);

    // A second go toggles the recorder again, which stops the recording.
    race().StartAI();
    EXPECT_FALSE(recorder->recording());
}

TEST_F(RaceStartTest, NothingMovesBeforeGoEvenWithTheThrottleHeld) {
    open(9);
    // Kept in the order of aiCars, so index i means the same car in the loops below.
    std::vector<Vec3> starts;
    for (const auto& car : race().aiCars) starts.push_back(car->transform().position());
    const Vec3 playerStart = racetest::playerVehicle().transform().position();
    EXPECT_FALSE(GamePlayScript::Static->controls->activeSelf()) << "driving controls hidden until go";
    host.runFrame(kRaceFrame);
    // An empty list would let the loop below pass without checking a single marker.
    ASSERT_FALSE(PositoningMeshContols::Static->meshes.empty());
    for (const auto& mesh : PositoningMeshContols::Static->meshes)
        EXPECT_FALSE(mesh->getComponent<MeshRenderer>()->enabled()) << "markers hidden until go";
    // The key is never let go in this test, so the same press that must do nothing before 6 s has
    // to drive the boat away after it.
    host.service<Input>().setKey(Key::UpArrow, true);
    runGameTo(5.9);
    // The 0.2 limit tolerates slight drift, while the 2.0 asked for at 9 s can only come from real
    // driving.
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_LT(glm::distance(race().aiCars[i]->transform().position(), starts[i]), 0.2f) << i;
    EXPECT_LT(glm::distance(racetest::playerVehicle().transform().position(), playerStart), 0.2f);
    runGameTo(9);
    EXPECT_GT(glm::distance(racetest::playerVehicle().transform().position(), playerStart), 2.0f);
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_GT(glm::distance(race().aiCars[i]->transform().position(), starts[i]), 2.0f) << i;
}

TEST_F(RaceStartTest, PauseFreezesTheCountdownAndResumeGivesNormalSpeed) {
    open(12);
    runGameTo(1.0);
    GamePlayScript::Static->BtnPause();
    // This counts real time, which goes on during a pause. An unfrozen countdown would get from 1
    // s to about 6 s here, well past the change to "2", so the text still being "3" shows that it
    // stopped.
    host.advanceSeconds(5, kRaceFrame);
    EXPECT_EQ(counter().text(), "3") << "frozen while paused";
    EXPECT_TRUE(camera(0));
    GamePlayScript::Static->BtnResume();
    // Resume shows the in-play interface, but not the race's read-outs until go.
    runGameTo(5.9);
    EXPECT_FALSE(race().started());
    // The same 6 s mark as without a pause: the five paused seconds do not count towards go.
    runGameTo(6.05);
    EXPECT_TRUE(race().started());
    EXPECT_FLOAT_EQ(host.time().timeScale(), 1.3f);

    GamePlayScript::Static->BtnPause();
    EXPECT_FLOAT_EQ(host.time().timeScale(), 0.0f);
    // Resume sets the scale to 1 and does not bring back the 1.3 from before the pause, as the
    // next check pins down.
    GamePlayScript::Static->BtnResume();
    EXPECT_FLOAT_EQ(host.time().timeScale(), 1.0f) << "after a pause the race runs at normal speed";
}

TEST_F(RaceStartTest, TheCarRaceRunsFasterAfterGoThanTheBoatRaces) {
    struct Case {
        int level;
        float speed;
    };
    for (Case c : {Case{6, 1.5f}, Case{3, 1.3f}}) {
        SCOPED_TRACE(c.level);
        // A fresh host for each case resets the game's singletons, and the Static pointers then
        // refer to the race opened on it. The fixture's own host stays unused.
        GameTestHost h;
        racetest::openRace(h, c.level);
        // The scale is 1 until go, so 6.1 s of real time, 183 frames, is enough to pass the 6 s
        // mark.
        h.advanceSeconds(6.1, kRaceFrame);
        ASSERT_TRUE(StartRace::Static->started());
        EXPECT_FLOAT_EQ(h.time().timeScale(), c.speed);
    }
}

} // namespace
