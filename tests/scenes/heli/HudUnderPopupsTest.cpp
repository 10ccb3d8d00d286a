// The helicopter's HUD and radar keep under the gameplay screen's popups and loading panels: while one
// shows, nothing of the HUD is drawn (no "Radar lock!", hit points, weapon box or readouts over it).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiService.h"
#include "game/gameplay/GamePlayScript.h"
#include "tests/scenes/heli/HeliSceneKit.h"
#include "tests/support/UiInput.h"

using namespace engine;
using scenetest::named;
using testsupport::GameTestHost;

namespace {

bool underAnyOf(const Object& object, std::initializer_list<const char*> roots) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const char* root : roots)
            if (t->object().name() == root) return true;
    return false;
}

// HUD graphics the screen shows now (not cleared by a canvas group).
int visibleHudGraphics(Host& host) {
    int n = 0;
    for (const DrawItem& item : host.service<UiService>().drawList())
        if (item.color.a > 0.001f && underAnyOf(item.graphic->object(), {"Hud", "RadarCanvas"})) ++n;
    return n;
}

bool radarViewOn(Host& host) { return named(host, "RadarCamera")->getComponent<Camera>()->enabled(); }

TEST(HudUnderPopupsTest, EveryPopupAndLoadingPanelClearsTheHudAndTheRadar) {
    GameTestHost host;
    scenetest::openHeliLevel(host, 2);
    host.advanceSeconds(0.5);
    ASSERT_GT(visibleHudGraphics(host), 0) << "in play the HUD shows";
    ASSERT_TRUE(radarViewOn(host));
    for (const char* panel : {"PausePopup", "FailPopup", "CompletePopup", "AllCompletePopup", "RatePopup",
                              "SettingsPopup", "Loading", "LoadingAd"}) {
        SCOPED_TRACE(panel);
        named(host, panel)->setActive(true);
        host.advanceFrames(1);
        EXPECT_EQ(visibleHudGraphics(host), 0);
        EXPECT_FALSE(radarViewOn(host));
        named(host, panel)->setActive(false);
        host.advanceFrames(1);
        EXPECT_GT(visibleHudGraphics(host), 0);
        EXPECT_TRUE(radarViewOn(host));
    }
}

TEST(HudUnderPopupsTest, TheFailPopupOfALostLevelHasNoHudOverItInItsFirstFrame) {
    GameTestHost host;
    scenetest::openHeliLevel(host, 2);
    host.advanceSeconds(0.5);
    named(host, "EnemyRadarAlarm")->setActive(true);
    GamePlayScript::Static->NoteLevelEnd(LevelEndCause::TouchedGround());
    GamePlayScript::Static->LevelFail();
    host.advanceFrames(1);
    EXPECT_TRUE(scenetest::shown(host, "FailPopup"));
    EXPECT_EQ(visibleHudGraphics(host), 0);
}

} // namespace
