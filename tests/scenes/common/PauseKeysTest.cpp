// Pausing a level from the keys and the pad: Escape, P and a pad's Start open the pause popup through
// the screen's own pause, the same keys resume, and a tap shorter than a frame still counts.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/gameplay/GamePlayScript.h"
#include "tests/scenes/car/CarSceneKit.h"
#include "tests/support/UiInput.h"

using namespace engine;
using scenetest::shown;
using testsupport::GameTestHost;

namespace {

TEST(PauseKeysTest, EscapePAndPadStartPauseAndResumeALevel) {
    const struct {
        const char* name;
        Key key;
    } keys[] = {{"Escape", Key::Escape}, {"P", Key::P}, {"pad Start", joystickButtonKey(6)}};
    for (const auto& c : keys) {
        SCOPED_TRACE(c.name);
        GameTestHost host;
        scenetest::openCarLevel(host, 1);
        const float before = GameManager::Instance().timeCounter;
        testsupport::pressKey(host, c.key);
        EXPECT_TRUE(shown(host, "PausePopup"));
        EXPECT_FALSE(shown(host, "InPlay"));
        EXPECT_EQ(host.time().timeScale(), 0.0f);
        const float paused = GameManager::Instance().timeCounter;
        EXPECT_GT(paused, before);
        host.advanceSeconds(2);
        EXPECT_FLOAT_EQ(GameManager::Instance().timeCounter, paused) << "the clock stands while paused";

        testsupport::pressKey(host, c.key);
        EXPECT_FALSE(shown(host, "PausePopup"));
        EXPECT_TRUE(shown(host, "InPlay"));
        EXPECT_EQ(host.time().timeScale(), 1.0f);
        host.advanceSeconds(0.5);
        EXPECT_GT(GameManager::Instance().timeCounter, paused);
    }
}

TEST(PauseKeysTest, ATapShorterThanAFrameCounts) {
    GameTestHost host;
    scenetest::openCarLevel(host, 1);
    auto& input = host.service<Input>();
    // Down and up again between two frames, as a quick tap reaches the window.
    input.setKey(Key::Escape, true);
    input.setKey(Key::Escape, false);
    host.advanceFrames(2);
    EXPECT_TRUE(shown(host, "PausePopup"));
}

TEST(PauseKeysTest, OverAResultTheKeysDoNothing) {
    GameTestHost host;
    scenetest::openCarLevel(host, 1);
    GamePlayScript::Static->LevelFail();
    host.advanceFrames(1);
    testsupport::pressKey(host, Key::Escape);
    EXPECT_FALSE(shown(host, "PausePopup"));
    EXPECT_TRUE(shown(host, "FailPopup"));
}

} // namespace
