// The radar built as the helicopter scene builds it: enemies near the player show as icons where
// the top-down camera sees them (the player's heading up), farther ones as edge arrows pointing
// their way; one entry per enemy, gone with the enemy; unknown kinds take the first kind's
// pictures; the view mark and the compass turn with the views; the player switches it on and off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Host.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/combat/PlayerController.h"
#include "game/combat/RadarItem.h"
#include "game/combat/RadarSystem.h"
#include "scenes/heli/RadarDisplay.h"
#include "tests/support/GameTestHost.h"

namespace {

using namespace engine;
using Heliwing::Controllers::PlayerController;
using Heliwing::Radar::RadarItem;
using Heliwing::Radar::RadarSystem;
using Heliwing::Radar::RadarTargetType;

constexpr float kRange = 100;

struct RadarWorld {
    RadarWorld() {
        Object& view = host.createObject("Main Camera");
        view.setTag("MainCamera");
        view.addComponent<Camera>();
        radar = &scenes::buildRadar(host, kRange);
        Object& heli = host.createObject("Helicopter");
        heli.transform().setPosition({5, 4, -3});
        heli.transform().setEulerAngles({0, playerYaw, 0});
        player = &heli.addComponent<PlayerController>();
        host.advanceFrames(1);
        radar->SetPlayer(player);
    }
    // Right and forward of the player's heading, `along` metres forward and `across` to the right.
    Object& enemy(float along, float across, RadarTargetType type = RadarTargetType::Turrel) {
        const Transform& p = player->transform();
        Object& e = host.createObject("Enemy");
        e.transform().setPosition(p.position() + p.forward() * along + p.right() * across - Vec3{0, 4, 0});
        e.addComponent<RadarItem>().TargetType = type;
        return e;
    }
    const Heliwing::Radar::EnemyMap& entry(const Object& e) const { return *radar->Find(e); }
    // The icon's offset from the radar's middle (the player's spot), in the Root's units.
    Vec2 iconOffset(const Object& e) const {
        const Vec3 at = entry(e).EnemyPoint->transform().localPosition();
        return {at.x + kMiddle, at.y + kMiddle};
    }
    static constexpr float kMiddle = 200.0f / 4; // the square's middle lies at (-w/4, -w/4) under Root
    float playerYaw = 30;
    testsupport::GameTestHost host;
    RadarSystem* radar = nullptr;
    PlayerController* player = nullptr;
};

TEST(RadarTest, NearEnemiesShowAsIconsOnTheirSideAndFarOnesAsArrowsPointingTheirWay) {
    struct Case {
        float along, across;
        bool icon;
        Vec2 direction; // where on the radar it lies, heading up
    };
    // Inside about 0.32 of the range an icon; the range's scale is 100 here.
    for (const Case c :
         {Case{30, 0, true, {0, 1}}, Case{0, 25, true, {1, 0}}, Case{-20, -20, true, {-1, -1}},
          Case{40, 0, false, {0, 1}}, Case{0, 60, false, {1, 0}}, Case{-45, 0, false, {0, -1}}}) {
        SCOPED_TRACE(std::to_string(c.along) + " ahead, " + std::to_string(c.across) + " right");
        RadarWorld w;
        Object& e = w.enemy(c.along, c.across);
        w.host.advanceFrames(2);
        const auto& map = w.entry(e);
        ASSERT_TRUE(map.EnemyPoint && map.EnemyArrow);
        EXPECT_EQ(map.EnemyPoint->activeSelf(), c.icon);
        EXPECT_EQ(map.EnemyArrow->activeSelf(), !c.icon);
        const Vec2 want = glm::normalize(c.direction);
        if (c.icon) {
            const Vec2 at = w.iconOffset(e);
            ASSERT_GT(glm::length(at), 1.0f);
            EXPECT_GT(glm::dot(glm::normalize(at), want), 0.98f) << at.x << ", " << at.y;
        } else {
            const Vec3 tip = map.EnemyArrow->transform().localRotation() * Vec3{0, 1, 0};
            EXPECT_GT(glm::dot(Vec2{tip.x, tip.y}, want), 0.98f) << tip.x << ", " << tip.y;
        }
    }
}

TEST(RadarTest, OneEntryPerEnemyGoneWithItAndUnknownKindsTakeTheFirstKindsPictures) {
    RadarWorld w;
    Object& turret = w.enemy(10, 0);
    w.host.advanceFrames(1);
    w.radar->AddTarget(&turret, RadarTargetType::Turrel);
    w.radar->AddTarget(turret.getComponent<RadarItem>());
    EXPECT_EQ(w.radar->EnemyList.size(), 1u) << "registering again keeps one entry";

    Ref<Object> icon(*w.entry(turret).EnemyPoint);
    Ref<Object> arrow(*w.entry(turret).EnemyArrow);
    w.host.destroy(turret);
    w.host.advanceFrames(1);
    EXPECT_TRUE(w.radar->EnemyList.empty());
    EXPECT_FALSE(icon);
    EXPECT_FALSE(arrow);

    // A kind the radar has no pictures for shows the first kind's.
    w.radar->RadarTypeInfo.erase(w.radar->RadarTypeInfo.begin() +
                                 static_cast<int>(RadarTargetType::RocketTurrel));
    Object& odd = w.enemy(10, 0, RadarTargetType::RocketTurrel);
    w.host.advanceFrames(1);
    const auto& first = w.radar->RadarTypeInfo.front();
    EXPECT_EQ(w.entry(odd).EnemyPoint->getComponentInChildren<Image>(true)->sprite(), first.Icon);
    EXPECT_EQ(w.entry(odd).EnemyArrow->getComponentInChildren<Image>(true)->sprite(), first.ArrowIcon);
}

TEST(RadarTest, TheViewMarkAndCompassTurnAndThePlayerSwitchesTheRadar) {
    RadarWorld w;
    Object& view = *w.host.find("Main Camera");
    view.transform().setEulerAngles({0, w.playerYaw + 40, 0});
    w.host.advanceFrames(2);
    const Vec3 mark = w.radar->PlayerView->transform().localRotation() * Vec3{0, 1, 0};
    // The main view looks 40 degrees right of the heading: the mark turns clockwise by 40.
    EXPECT_NEAR(mark.x, std::sin(glm::radians(40.0f)), 1e-3f);
    EXPECT_NEAR(mark.y, std::cos(glm::radians(40.0f)), 1e-3f);
    const Vec3 north = w.radar->Compass->transform().localRotation() * Vec3{0, 1, 0};
    // Heading 30: north lies 30 degrees to the left of the radar's up.
    EXPECT_NEAR(north.x, -std::sin(glm::radians(w.playerYaw)), 1e-3f);
    EXPECT_NEAR(north.y, std::cos(glm::radians(w.playerYaw)), 1e-3f);

    Object& radarRoot = *w.host.find("Radar");
    w.radar->DeletePlayer(w.player);
    EXPECT_FALSE(radarRoot.activeSelf());
    EXPECT_FALSE(w.radar->PlayerTarget);
    w.radar->SetPlayer(w.player);
    EXPECT_TRUE(radarRoot.activeSelf());
    EXPECT_EQ(w.radar->PlayerTarget.get(), &w.player->object());
}

} // namespace
