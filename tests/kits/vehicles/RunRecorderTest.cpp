// The run recorder: it records every physics step from the toggle on, replays the run from
// its first pose under external control, and stays small.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "kits/vehicles/RunRecorder.h"
#include "tests/kits/vehicles/BoatWorld.h"

using namespace engine;
using kits::vehicles::BoatController;
using kits::vehicles::DriveInput;
using kits::vehicles::RunRecorder;
using vehicletest::BoatWorld;

namespace {

struct RecorderTest : ::testing::Test {
    BoatWorld w;
    BoatController* boat = nullptr;
    RunRecorder* recorder = nullptr;
    void SetUp() override {
        boat = &w.boat({2, 0, 3}, 30);
        recorder = &w.host.createObject("VehicleManager").addComponent<RunRecorder>();
        recorder->vehicle = boat;
    }
    // A run with a turn in it: 2 s straight, 2 s hard right.
    void driveRun() {
        w.drive(*boat, DriveInput{.throttle = 1}, 2);
        w.drive(*boat, DriveInput{.throttle = 1, .steer = 1}, 2);
    }
};

TEST_F(RecorderTest, RecordsEveryPhysicsStepAndTheInputThatDroveIt) {
    w.host.advanceSeconds(1, 1.0 / 30.0);
    recorder->ToggleRecording();
    EXPECT_TRUE(recorder->recording());
    driveRun();
    recorder->ToggleRecording();
    EXPECT_FALSE(recorder->recording());
    // 4 s of game time at 50 steps a second.
    EXPECT_NEAR(static_cast<double>(recorder->frames().size()), 200, 3);
    EXPECT_FLOAT_EQ(recorder->frames().front().input().throttle, 1);
    EXPECT_FLOAT_EQ(recorder->frames().back().input().steer, 1);
    const auto& last = recorder->frames().back();
    EXPECT_NEAR(glm::distance(last.position, boat->transform().position()), 0, 0.01);

    // Toggled on again, it starts a fresh recording.
    recorder->ToggleRecording();
    w.host.advanceSeconds(0.2, 1.0 / 30.0);
    EXPECT_LT(recorder->frames().size(), 20u);
}

TEST_F(RecorderTest, PlaybackStartsAtTheFirstPoseAndRetracesTheRun) {
    recorder->ToggleRecording();
    driveRun();
    recorder->ToggleRecording();
    std::vector<RunRecorder::Frame> run = recorder->frames();
    w.drive(*boat, DriveInput{.throttle = 1, .steer = -1}, 2); // wander off somewhere else
    boat->setExternalControl(false);

    recorder->TogglePlayback();
    EXPECT_TRUE(recorder->playing());
    EXPECT_FALSE(recorder->recording()) << "playing back ends the recording";
    EXPECT_TRUE(boat->externalControl);
    EXPECT_NEAR(glm::distance(boat->transform().position(), run.front().position), 0, 1e-4);

    // Half-way through the replay the boat is where it was half-way through the run.
    w.host.advanceSeconds(2, 1.0 / 50.0);
    std::size_t at = recorder->playbackFrame();
    ASSERT_GT(at, 50u);
    EXPECT_NEAR(glm::distance(boat->transform().position(), run[at - 1].position), 0, 0.05);
    EXPECT_FLOAT_EQ(boat->currentInput().throttle, run[at - 1].input().throttle);

    // At its end the boat is left where the run ended, braking.
    ASSERT_TRUE(w.host.advanceUntil([&] { return !recorder->playing(); }, 3, 1.0 / 50.0));
    EXPECT_NEAR(glm::distance(boat->transform().position(), run.back().position), 0, 0.3);
    w.host.runFrame(1.0 / 50.0);
    EXPECT_FLOAT_EQ(boat->currentInput().brake, 1);
}

TEST_F(RecorderTest, PlaybackWithoutARecordingDoesNothingAndTogglingStopsIt) {
    recorder->TogglePlayback();
    EXPECT_FALSE(recorder->playing());
    EXPECT_FALSE(boat->externalControl);

    recorder->ToggleRecording();
    driveRun();
    boat->setExternalControl(false);
    recorder->TogglePlayback();
    recorder->TogglePlayback();
    EXPECT_FALSE(recorder->playing());
    EXPECT_FALSE(boat->externalControl) << "stopping the replay gives the boat back";
}

TEST_F(RecorderTest, RecordingIsBounded) {
    recorder->maxFrames = 100;
    recorder->ToggleRecording();
    driveRun();
    EXPECT_EQ(recorder->frames().size(), 100u);
    EXPECT_FALSE(recorder->recording());
    EXPECT_EQ(RunRecorder::kFrameBytes, 56u);
}

} // namespace
