// The race position tracker on a circular course: laps forward and back, the last lap, ranking
// and ties, the set-up errors, the checkpoint limiter and the read-outs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/racing/PlayerBehaviour.h"
#include "game/racing/RanklineReadout.h"
#include "game/racing/Rankline_CheckpointLimiter.h"
#include "game/racing/Rankline_LapUI.h"
#include "game/racing/Rankline_PositionTexture.h"
#include "game/racing/Rankline_ScreenUI.h"
#include "tests/game/racing/RanklineTestCourse.h"

using namespace engine;
using racingtest::RanklineCourse;
using testsupport::TestHost;

namespace {

// The course keeps a reference to the host and creates its objects there while it is constructed,
// so host has to be declared before course.
struct RanklineTest : ::testing::Test {
    TestHost host;
    RanklineCourse course{host, 8};
};

// Follows one racer over the line forward, back, forward and round again. Two counts are compared:
// the racer's own lap number, which a backward crossing leaves alone, and the effective one, which
// drops by the laps gone back.
TEST_F(RanklineTest, ForwardCrossingsCountLapsAndBackwardOnesAreOnlyMadeGoodAgain) {
    auto r = course.addRacer("Boat", 5);
    host.runFrame(testsupport::kFrame);
    EXPECT_EQ(r.pos->currentLapNumber, 1);

    course.lapForward(r);
    EXPECT_EQ(r.pos->currentLapNumber, 2);
    EXPECT_EQ(r.lap->currentLapNumber(), 2);

    course.crossBackward(r);
    EXPECT_EQ(r.pos->lapsGoneBack, 1);
    // The effective count is 2 laps less 1 gone back, so 1, while the highest lap reached stays at
    // 2.
    EXPECT_EQ(r.lap->currentLapNumber(), 1) << "a lap driven back is taken off the effective count";
    EXPECT_EQ(r.lap->maxLapNumber(), 2);

    course.drive(r, 1.2f); // forward over the line again: only cancels the lap gone back
    EXPECT_EQ(r.pos->lapsGoneBack, 0);
    EXPECT_EQ(r.pos->currentLapNumber, 2);

    // With the debt paid, the next crossing counts again and 2 becomes 3.
    course.lapForward(r);
    EXPECT_EQ(r.pos->currentLapNumber, 3);
}

TEST_F(RanklineTest, TheFirstFrameCountsNoCrossing) {
    // A racer whose previous-frame number is still the initial 0 and which starts beside the
    // last sensor must not be credited with anything on its first frame.
    auto r = course.addRacer("Boat", 3, true, 8.1f);
    host.runFrame(testsupport::kFrame);
    course.drive(r, 1.2f);
    // The step from sensor 8 to sensor 1 is the one real crossing, so lap 1 becomes 2. A crossing
    // credited on the first frame as well would show up here or in lapsGoneBack.
    EXPECT_EQ(r.pos->currentLapNumber, 2);
    EXPECT_EQ(r.pos->lapsGoneBack, 0);
}

// The lap number expected after the third forward crossing of a three-lap race: it stays at 3 when
// the racer is frozen at the end and runs on to 4 when it is not.
struct LastLapCase {
    bool freeze;
    int lapAfterFinish;
};

TEST_F(RanklineTest, TheLastLapFinishesTheRacerOnce) {
    for (LastLapCase c : {LastLapCase{true, 3}, LastLapCase{false, 4}}) {
        SCOPED_TRACE(c.freeze ? "frozen at the end" : "not frozen");
        // Each case gets its own host and course, so that no racer or storage of the first case is
        // ranked in the second. The fixture's host is not advanced here.
        TestHost h;
        RanklineCourse k{h, 6};
        auto r = k.addRacer("Boat", 3, c.freeze);
        auto& racer = r.object->addComponent<PlayerBehaviour>();
        racer.playerName = "boat";
        r.object->setTag("Enemy");
        h.runFrame(testsupport::kFrame);
        k.lapForward(r);
        k.lapForward(r);
        // Two crossings bring the racer to lap 3, which is its last but still has to be driven.
        // The third crossing is the finish.
        EXPECT_FALSE(r.lap->hasFinished);
        k.lapForward(r);
        EXPECT_TRUE(r.lap->hasFinished);
        EXPECT_TRUE(r.pos->hasFinished);
        EXPECT_EQ(r.pos->currentLapNumber, c.lapAfterFinish);
        EXPECT_EQ(racer.playerFinalPosition, 1);

        // Further driving, back over the line included, changes nothing when frozen.
        k.crossBackward(r);
        // Goes back over the line and then forward again, which would finish the racer a second
        // time if the finish were not remembered.
        k.lapForward(r);
        if (c.freeze) {
            EXPECT_EQ(r.pos->currentLapNumber, 3);
            EXPECT_EQ(r.pos->lapsGoneBack, 0);
        }
        EXPECT_EQ(racer.playerFinalPosition, 1) << "the finish hook runs once";
    }
}

// The three keys in order of weight: laps, then the nearest sensor's number, then the progress
// between sensors. Places count from 0, so the leader holds 0.
TEST_F(RanklineTest, RacersAreRankedByLapThenSensorThenProgress) {
    auto a = course.addRacer("A", 5);
    auto b = course.addRacer("B", 5);
    auto c = course.addRacer("C", 5);
    course.place(a, 3.1f);
    course.place(b, 3.3f);
    course.place(c, 5.1f);
    host.runFrame(testsupport::kFrame);
    host.runFrame(testsupport::kFrame);
    // C leads by its sensor, 5 against 3. A and B share sensor 3, so progress decides between
    // them: 3.3 is ahead of 3.1.
    EXPECT_EQ(c.pos->getRacePosition(), 0);
    EXPECT_EQ(b.pos->getRacePosition(), 1);
    EXPECT_EQ(a.pos->getRacePosition(), 2);

    // A lap more beats any sensor number.
    course.lapForward(a);
    course.place(a, 1.2f);
    host.runFrame(testsupport::kFrame);
    host.runFrame(testsupport::kFrame);
    // A is now on lap 2 at sensor 1 and C on lap 1 at sensor 5. If sensors were compared first, C
    // would still lead.
    EXPECT_EQ(a.pos->getRacePosition(), 0);
    EXPECT_EQ(c.pos->getRacePosition(), 1);
}

// Sets up a clear order first, because a tie can only keep places that were already given out.
TEST_F(RanklineTest, AnExactTieKeepsThePreviousPlaces) {
    auto a = course.addRacer("A", 5);
    auto b = course.addRacer("B", 5);
    course.place(a, 4.3f);
    course.place(b, 3.3f);
    host.runFrame(testsupport::kFrame);
    host.runFrame(testsupport::kFrame);
    ASSERT_EQ(a.pos->getRacePosition(), 0);
    ASSERT_EQ(b.pos->getRacePosition(), 1);

    course.place(b, 4.3f); // side by side: equal laps, sensor and progress
    host.runFrame(testsupport::kFrame);
    host.runFrame(testsupport::kFrame);
    // Exact equality is meant: both racers stand on the same computed point, so their progress
    // must agree to the last bit. A slight difference would let progress rank them, and the checks
    // below would no longer test a tie.
    EXPECT_EQ(a.pos->percentageDist, b.pos->percentageDist);
    EXPECT_EQ(a.pos->getRacePosition(), 0);
    EXPECT_EQ(b.pos->getRacePosition(), 1);
}

// With a last lap of 1, the first forward crossing finishes a racer. Both wait in the zone of
// sensor 8, the leader a little ahead, so that their places are settled before either crosses.
TEST_F(RanklineTest, TheFinishingPlaceIsTheOneOfTheFrameBefore) {
    auto leader = course.addRacer("Leader", 1);
    auto second = course.addRacer("Second", 1);
    auto& leaderRacer = leader.object->addComponent<PlayerBehaviour>();
    auto& secondRacer = second.object->addComponent<PlayerBehaviour>();
    leader.object->setTag("Enemy");
    second.object->setTag("Enemy");
    course.place(leader, 8.3f);
    course.place(second, 8.1f);
    host.runFrame(testsupport::kFrame);
    host.runFrame(testsupport::kFrame);
    // drive() runs a single frame, so the leader finishes with the place it held before the
    // crossing.
    course.drive(leader, 1.1f);
    // The racer's final position counts from 1 while the tracker's places count from 0, so the
    // same win reads 1 here and 0 on the next line.
    EXPECT_EQ(leaderRacer.playerFinalPosition, 1);
    EXPECT_EQ(leader.lap->finishedRacePosition, 0);

    // The second crosses on the next frame: behind the finished leader, so second.
    course.drive(second, 1.1f);
    EXPECT_EQ(secondRacer.playerFinalPosition, 2);
    EXPECT_EQ(second.pos->getRacePosition(), 1);
}

// The last two digits are what matter for 11, 12 and 13, which take "th" in spite of their last
// digit. So 111 gives "111th", while 101 ends in 01 and gives "101st".
TEST(RanklineOrdinal, EndingsFollowTheLastDigitsOfThePlace) {
    struct Case {
        int place;
        const char* text;
    };
    for (Case c : {Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{11, "11th"},
                   Case{12, "12th"}, Case{13, "13th"}, Case{21, "21st"}, Case{22, "22nd"}, Case{23, "23rd"},
                   Case{111, "111th"}, Case{101, "101st"}})
        EXPECT_EQ(rankline::withOrdinalEnding(c.place), c.text) << c.place;
}

// Met on every frame, each fault is said once by each racer that meets it.
TEST(RanklineSetup, MissingStorageIsLoggedOnceByEachRacerAndNothingIsRanked) {
    // A plain host instead of the fixture, whose course would create the storage that has to be
    // absent here.
    TestHost host;
    auto& pos = host.createObject("Boat").addComponent<Rankline_Position>();
    host.createObject("Rival").addComponent<Rankline_Position>();
    // Two racers over three frames would give six messages if the fault were logged on each frame;
    // the count below allows one for each racer.
    host.advanceFrames(3);
    EXPECT_EQ(
        Log::count("Rankline Error: Storage object not found in scene. Use the Rankline Editor Window to "
                   "create one"),
        2u);

    // The second fault has a message of its own and must be logged even though the same racers
    // have already reported the first.
    Log::clear();
    host.createObject(Rankline_Storage::kObjectName); // found now, but carries no storage
    host.advanceFrames(3);
    EXPECT_EQ(
        Log::count("Rankline Error: Storage object not setup correctly in scene. Use the Rankline Editor "
                   "Window to do this properly"),
        2u);
    EXPECT_EQ(pos.getRacePosition(), 0);
}

TEST_F(RanklineTest, NoActiveSensorIsLogged) {
    auto r = course.addRacer("Boat");
    // Done before the first frame, so the racer has had no chance to pick a closest sensor and the
    // reference must still be empty.
    for (auto* s : course.sensors) s->object().setActive(false);
    host.runFrame(testsupport::kFrame);
    EXPECT_TRUE(Log::contains(LogLevel::Error,
                              "Rankline Error: No active PositionSensors found. Create them in the Rankline Editor Window"));
    EXPECT_FALSE(r.pos->closestSensor);
}

TEST_F(RanklineTest, MissingNeighboursAreLoggedOnceByTheRacerAndThePlaceIsKept) {
    auto a = course.addRacer("A", 5);
    auto b = course.addRacer("B", 5);
    course.place(a, 5.1f);
    course.place(b, 3.1f);
    host.runFrame(testsupport::kFrame);
    host.runFrame(testsupport::kFrame);
    ASSERT_EQ(b.pos->getRacePosition(), 1);

    // Sensor 3 now names neighbours that no sensor carries.
    course.sensors[2]->lastPosition = 40;
    // The list counts from 0, so index 2 is sensor number 3, the one B stands next to.
    course.sensors[2]->nextPosition = 41;
    course.place(b, 3.05f);
    // A drops to sensor 1 while B stays at sensor 3, so a fresh ranking would put B in front. That
    // B still holds place 1 below shows that its place was kept and not worked out anew.
    course.place(a, 1.1f);
    Log::clear();
    host.advanceFrames(3);
    EXPECT_EQ(
        Log::count("Rankline Error: Position Sensors last and next positions do not exist in some cases"), 1u)
        << "met on every frame, said once by the racer that meets it";
    EXPECT_EQ(b.pos->getRacePosition(), 1);
}

TEST_F(RanklineTest, NeighboursAtOneSpotGiveNoProgressInsteadOfNaN) {
    auto r = course.addRacer("Boat");
    // Sensor 2's neighbours 1 and 3 moved onto one spot: a segment of zero length.
    course.sensors[2]->object().transform().setPosition(course.sensors[0]->transform().position());
    course.place(r, 2.0f);
    host.runFrame(testsupport::kFrame);
    host.runFrame(testsupport::kFrame);
    // Makes sure the racer uses sensor 2, whose neighbours coincide; with another sensor the test
    // would pass without reaching the zero-length segment.
    ASSERT_EQ(r.pos->closestSensor.get(), course.sensors[1]);
    EXPECT_FALSE(std::isnan(r.pos->percentageDist));
    // Dividing by a segment of length zero would give NaN, which compares false with every number
    // and would upset the ranking, so 0 is expected instead.
    EXPECT_EQ(r.pos->percentageDist, 0.0f);
}

// The limiter keeps two sensor numbers apart: the one really nearest, and a limited one that
// cannot leap ahead after a cut. The place and the lap count have to follow the limited one.
TEST_F(RanklineTest, TheCheckpointLimiterStopsGainsFromCuttingAcross) {
    auto honest = course.addRacer("Honest", 5);
    auto cutter = course.addRacer("Cutter", 5);
    cutter.object->addComponent<Rankline_CheckpointLimiter>();
    course.place(honest, 4.1f);
    course.place(cutter, 2.1f);
    host.advanceFrames(2);
    ASSERT_EQ(honest.pos->getRacePosition(), 0);

    // Straight across the circle from sensor 2 to sensor 7.
    course.place(cutter, 7.1f);
    host.advanceFrames(2);
    EXPECT_EQ(cutter.pos->neareastPosition(), 7.0f);
    // The cutter went from sensor 2 to 7 but is credited with 4 at most. That draws level with
    // Honest's sensor 4 and still does not take its place.
    EXPECT_EQ(cutter.pos->neareastPositionLimited(), 4.0f);
    EXPECT_EQ(cutter.pos->getRacePosition(), 1) << "the cut gains no place";

    // Nor does it earn a lap by crossing the line from there.
    course.drive(cutter, 8.1f);
    course.drive(cutter, 1.1f);
    // The same step from sensor 8 to sensor 1 earns a lap in TheFirstFrameCountsNoCrossing; here
    // the limited number had not come round to the line.
    EXPECT_EQ(cutter.pos->currentLapNumber, 1);

    // Driven in order, sensor by sensor, it is counted normally again.
    for (int k = 3; k <= 8; ++k) course.drive(cutter, static_cast<float>(k) + 0.1f);
    course.drive(cutter, 1.1f);
    EXPECT_EQ(cutter.pos->currentLapNumber, 2);
    // One lap more puts the cutter ahead of Honest, who has stood at sensor 4 on lap 1 throughout.
    EXPECT_EQ(cutter.pos->getRacePosition(), 0);
}

TEST_F(RanklineTest, FrozenRacerIsNotUpdated) {
    auto r = course.addRacer("Boat");
    course.place(r, 3.1f);
    host.advanceFrames(2);
    // While frozen the racer keeps its last figures, even though its object moves from sensor 3 to
    // sensor 5. One frame after it is released it has caught up.
    r.pos->freezePosition();
    course.place(r, 5.1f);
    host.advanceFrames(2);
    EXPECT_EQ(r.pos->neareastPosition(), 3.0f);
    r.pos->unfreezePosition();
    host.advanceFrames(1);
    EXPECT_EQ(r.pos->neareastPosition(), 5.0f);
}

// Adds read-outs to the circular course. The text belongs to an object of the host, so the
// returned pointer must not be deleted or used after the host is gone.
struct ReadoutTest : RanklineTest {
    Text* addText(const std::string& name) { return &host.createObject(name).addComponent<Text>(); }
};

TEST_F(ReadoutTest, LapTextShowsLapAndTotalThenTheClosingText) {
    auto r = course.addRacer("Player", 2);
    auto& ui = r.object->addComponent<Rankline_LapUI>();
    ui.textObj = addText("Laps");
    host.advanceFrames(2);
    EXPECT_EQ(ui.textObj->text(), "1/2");
    course.crossBackward(r);
    EXPECT_EQ(ui.textObj->text(), "1/2") << "laps gone back are not taken off the read-out";
    // This crossing pays back the lap gone back. Without it, the lap that follows would be spent
    // on that and the text would stay at "1/2".
    course.drive(r, 1.1f);
    course.lapForward(r);
    EXPECT_EQ(ui.textObj->text(), "2/2");
    course.lapForward(r);
    EXPECT_EQ(ui.textObj->text(), "Finished");

    ui.changeWhenFinished = false;
    host.runFrame(testsupport::kFrame);
    // The racer is frozen on its last lap, so with the closing text switched off the read-out
    // shows "2/2" and not "3/2".
    EXPECT_EQ(ui.textObj->text(), "2/2");
}

// Without an end the last lap of 2 has no effect: two laps driven lead to lap 3, and no finish
// interrupts them.
TEST_F(ReadoutTest, LapTextWithoutAnEndNeverShowsTheTotal) {
    auto r = course.addRacer("Player", 2);
    r.lap->hasEnd = false;
    auto& ui = r.object->addComponent<Rankline_LapUI>();
    ui.textObj = addText("Laps");
    host.advanceFrames(2);
    course.lapForward(r);
    course.lapForward(r);
    EXPECT_EQ(ui.textObj->text(), "3");
    // The test did not clear this flag; the read-out does so itself when the race has no end.
    EXPECT_FALSE(ui.showTotalLaps);
}

TEST_F(ReadoutTest, PlaceTextAndMissingComponentErrors) {
    auto a = course.addRacer("A", 5);
    auto b = course.addRacer("B", 5);
    auto& place = b.object->addComponent<Rankline_ScreenUI>();
    place.index = Rankline_ScreenUI::type::Text;
    place.textUI = addText("Place");
    course.place(a, 5.1f);
    course.place(b, 3.1f);
    host.advanceFrames(2);
    // B holds place 1 counted from 0, which is shown to the player as 2.
    EXPECT_EQ(place.textUI->text(), "2nd");
    place.textEndingEnabled = false;
    host.advanceFrames(1);
    EXPECT_EQ(place.textUI->text(), "2");

    // An object with read-outs but no tracker. Each read-out names itself in its message, and the
    // lap read-out logs two, one for each component it lacks.
    Object& bare = host.createObject("Bare");
    bare.addComponent<Rankline_ScreenUI>();
    bare.addComponent<Rankline_PositionTexture>();
    bare.addComponent<Rankline_LapUI>();
    host.advanceFrames(1);
    EXPECT_TRUE(Log::contains("Rankline Error: Rankline_Position script not found on this object. It is required "
                              "by Rankline_ScreenUI."));
    EXPECT_TRUE(Log::contains("Rankline Error: Rankline_Position script not found on this object. It is required "
                              "by Rankline_PositionTexture."));
    EXPECT_TRUE(Log::contains(
        "Rankline Error: Rankline_LapUI must be on a object where a Rankline_Position script is also attached"));
    EXPECT_TRUE(Log::contains(
        "Rankline Error: Rankline_LapUI must be on a object where a Rankline_Lap script is also attached"));
}

TEST_F(ReadoutTest, PlaceImagesAndTexturesNeedOnePerRacer) {
    auto a = course.addRacer("A", 5);
    auto b = course.addRacer("B", 5);
    course.place(a, 5.1f);
    course.place(b, 3.1f);
    auto& image = b.object->addComponent<Rankline_ScreenUI>();
    image.positionImage = &host.createObject("PlaceImage").addComponent<Image>();
    auto& plane = host.createObject("Plane").addComponent<MeshRenderer>(std::make_shared<Material>());
    auto& texture = b.object->addComponent<Rankline_PositionTexture>();
    texture.planeRenderer = &plane;
    auto first = std::make_shared<Texture>();
    auto second = std::make_shared<Texture>();
    // One picture for two racers. B is second and needs index 1, which is past the end of both
    // lists, so each component must report it instead of reading there.
    image.raceSprites = {Sprite::create(first)};
    texture.raceTextures = {first};
    host.advanceFrames(3);
    // Three frames ran, but the shortage is said once.
    EXPECT_EQ(
        Log::count("Rankline Error: Rankline_ScreenUI script does not have enough raceSprites assigned."),
        1u);
    EXPECT_EQ(
        Log::count(
            "Rankline Error: Rankline_PositionTexture script does not have enough raceTextures assigned."),
        1u);
    EXPECT_EQ(image.positionImage->sprite(), nullptr);

    // Filling the lists at run time is enough: having logged the error must not stop the
    // components from showing the picture on the next frame.
    image.raceSprites.push_back(Sprite::create(second));
    texture.raceTextures.push_back(second);
    host.advanceFrames(1);
    EXPECT_EQ(image.positionImage->sprite(), image.raceSprites[1]);
    EXPECT_EQ(plane.material()->mainTexture(), second);
}

} // namespace
