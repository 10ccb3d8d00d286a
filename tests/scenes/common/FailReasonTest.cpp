// The fail popup's line that says why, on the real gameplay screen: the first cause an objective
// notes is the one told; each of the real triggers is checked in its own scene's tests.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/gameplay/FailReasonText.h"
#include "tests/scenes/car/CarSceneKit.h"

using scenetest::named;
using testsupport::GameTestHost;

namespace {

// Fails car level 1 by hand: a cause goes in through NoteLevelEnd, LevelFail ends the level, one
// frame runs, and reasonShown reads the text from the popup. The order matters, because the cause
// has to be noted before the end. PlaceOrdinal is checked by itself, without a scene.
std::string reasonShown(engine::Host& host) { return named(host, "FailReason")->getComponent<engine::Text>()->text(); }

TEST(FailReasonTest, EachCauseHasItsOwnLine) {
    // A place of 0 drops the ordinal from the RaceDecided line, and a cause with no kind gives an
    // empty line while the popup still shows.
    const struct {
        LevelEndCause cause;
        const char* line;
    } cases[] = {
        {LevelEndCause::TouchedGround(), "You touched the ground!"},
        {LevelEndCause::CaughtByDummyEnemy(), "The rolling ball caught you!"},
        {LevelEndCause::FinishedRace(2), "You finished 2nd"},
        {LevelEndCause::FinishedRace(3), "You finished 3rd"},
        {LevelEndCause::RaceDecided(3), "The others got home first: you were 3rd"},
        {LevelEndCause::RaceDecided(0), "The others got home first!"},
        {LevelEndCause{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new host for each cause, because a screen keeps the first cause it is given.
        GameTestHost host;
        scenetest::openCarLevel(host, 1);
        GamePlayScript& screen = *GamePlayScript::Static;
        screen.NoteLevelEnd(c.cause);
        screen.LevelFail();
        host.advanceFrames(1);
        EXPECT_TRUE(scenetest::shown(host, "FailPopup"));
        EXPECT_EQ(reasonShown(host), c.line);
    }
}

TEST(FailReasonTest, TheFirstCauseIsToldAndNoneNotedAfterTheEnd) {
    GameTestHost host;
    scenetest::openCarLevel(host, 1);
    GamePlayScript& screen = *GamePlayScript::Static;
    screen.NoteLevelEnd(LevelEndCause::CaughtByDummyEnemy());
    screen.NoteLevelEnd(LevelEndCause::TouchedGround());
    screen.LevelFail();
    // Noted after the end, this must change neither the text nor EndCause.
    screen.NoteLevelEnd(LevelEndCause::FinishedRace(4));
    host.advanceFrames(1);
    EXPECT_EQ(reasonShown(host), "The rolling ball caught you!");
    EXPECT_EQ(screen.EndCause().kind, LevelEndCause::Kind::CaughtByDummyEnemy);
}

TEST(FailReasonTest, PlacesReadAsOrdinals) {
    // The last digit picks the ending, except that 11 to 13 take "th", also past a hundred: 101
    // gives 101st but 111 gives 111th.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {101, "101st"}, {111, "111th"}};
    for (const auto& [place, text] : cases) EXPECT_EQ(PlaceOrdinal(place), text) << place;
}

} // namespace
