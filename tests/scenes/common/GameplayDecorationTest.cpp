// The gameplay scenes' decoration calls, on a small scene laid out the way the scenes lay out
// theirs: inactive level roots, start markers under one root, the ground switched on with the
// level, and a helicopter HUD canvas holding the two help panels.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/effects/FairyAI.h"
#include "game/effects/IKControl.h"
#include "kits/birds/LivingBirdsController.h"
#include "scenes/common/Decoration.h"
#include "scenes/common/SceneUi.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testsupport::TestHost;

namespace {

struct MiniScene {
    scenes::LevelObjects roots = scenes::LevelObjects(12);
    scenes::LevelObjects markers = scenes::LevelObjects(12);
    Object* ground = nullptr;
};

// Levels 1 (outdoors) and 10 (indoors), their start markers `markerHeight` up; the ground's
// top stands at `groundTop`, hidden with the level as an environment is. Each level has a ring
// far along its course.
MiniScene miniScene(TestHost& host, float groundTop, float markerHeight = 0.3f) {
    MiniScene s;
    s.ground = &host.createObject("Environment");
    s.ground->transform().setPosition({0, groundTop - 0.5f, 0});
    s.ground->addComponent<BoxCollider>(BoxColliderDesc{.size = {200, 1, 200}});
    s.ground->setActive(false);
    Object& markers = host.createObject("LevelPositions");
    for (int level : {1, 10}) {
        Object& root = host.createObject("Level" + std::to_string(level));
        Object& ring = host.createObject("Ring", &root.transform());
        ring.transform().setPosition({30, groundTop + 2, 40});
        root.setActive(false);
        Object& marker = host.createObject("Start" + std::to_string(level), &markers.transform());
        marker.transform().setLocalPosition({0, markerHeight, -10});
        marker.transform().setLocalEulerAngles({0, 90, 0});
        s.roots[static_cast<std::size_t>(level - 1)] = root.ref();
        s.markers[static_cast<std::size_t>(level - 1)] = marker.ref();
    }
    return s;
}

// What the level set-up does: the environment and the level's own content switch on together.
void playLevel(TestHost& host, MiniScene& s, int level) {
    s.ground->setActive(true);
    s.roots[static_cast<std::size_t>(level - 1)]->setActive(true);
    host.advanceFrames(2);
}

Object* under(Object& root, const std::string& name) {
    engine::Transform* t = root.transform().find(name);
    return t ? &t->object() : nullptr;
}

TEST(GameplayDecorationTest, EachLevelGetsItsFigureOnTheGroundBesideTheStartLookingBack) {
    TestHost host;
    // A raised floor: the figure is put down on what it finds, not where the marker suggests.
    MiniScene s = miniScene(host, 0.5f, 0.3f);
    // A player's car parked on the figure's spot must not hold it up.
    Object& car = host.createObject("PlayerCar");
    car.setTag("Player");
    car.transform().setPosition({3.5f, 0.75f, -8.0f});
    car.addComponent<BoxCollider>(BoxColliderDesc{.size = {1, 0.3f, 1}});
    scenes::decorateCarScene(host, s.roots, s.markers);

    Object& level1 = *s.roots[0];
    Object* figure = under(level1, "OperatorFigure");
    ASSERT_NE(figure, nullptr) << "the figure hangs under its level's root";
    ASSERT_NE(under(*s.roots[9], "OperatorFigure"), nullptr);
    EXPECT_FALSE(figure->activeInHierarchy()) << "hidden until its level plays";

    playLevel(host, s, 1);
    const Vec3 at = figure->transform().position();
    EXPECT_NEAR(at.y, 0.5f, 0.01f) << "feet on the ground's top, not on the car";
    // The start faces +x; the figure stands ahead of it and to its left (+z).
    EXPECT_NEAR(at.x, 3.5f, 1e-3f);
    EXPECT_NEAR(at.z, -8.0f, 1e-3f);
    const Vec3 toStart = glm::normalize(Vec3{0, at.y, -10} - at);
    EXPECT_GT(glm::dot(figure->transform().forward(), toStart), 0.8f) << "it watches the vehicle start";
    ASSERT_NE(figure->getComponent<IKControl>(), nullptr);
    EXPECT_TRUE(figure->getComponent<IKControl>()->ikActive);
    EXPECT_NE(under(*figure, "SpinningProp"), nullptr);
    EXPECT_NE(under(*figure, "FloatingProp"), nullptr);
}

TEST(GameplayDecorationTest, BirdsFlyOverOutdoorCoursesAndTheFairyWandersBesideTheFigure) {
    TestHost host;
    MiniScene s = miniScene(host, 0);
    scenes::decorateCarScene(host, s.roots, s.markers);
    playLevel(host, s, 1);

    Object* birds = under(*s.roots[0], std::string(kits::birds::LivingBirdsController::objectName));
    ASSERT_NE(birds, nullptr) << "the back garden has birds";
    const auto& flock = *birds->getComponent<kits::birds::LivingBirdsController>();
    const kits::birds::FlockSettings& area = flock.settings();
    // The box spans the course from the start to the far ring, above both.
    EXPECT_LT(area.areaCentre.x - area.areaSize.x / 2, 0);
    EXPECT_GT(area.areaCentre.x + area.areaSize.x / 2, 30);
    EXPECT_LT(area.areaCentre.z - area.areaSize.z / 2, -10);
    EXPECT_GT(area.areaCentre.z + area.areaSize.z / 2, 40);
    EXPECT_GT(area.areaCentre.y - area.areaSize.y / 2, 2) << "above the rings";
    ASSERT_EQ(area.landingSpots.size(), 1u) << "the post by the figure";
    host.advanceSeconds(3);
    EXPECT_EQ(flock.birds().size(), 12u);

    Object* fairy = under(*s.roots[0], "Fairy");
    ASSERT_NE(fairy, nullptr);
    const Vec3 figure = under(*s.roots[0], "OperatorFigure")->transform().position();
    // The start faces +x with its left toward +z: she keeps 4 m beyond the figure, off the course.
    const Vec3 home = figure + Vec3{0, 0, 4};
    for (int i = 0; i < 20; ++i) {
        host.advanceSeconds(1);
        const Vec3 target = fairy->getComponent<FairyAI>()->targetPosition;
        ASSERT_LE(std::abs(target.x - home.x), 4.01f);
        ASSERT_LE(std::abs(target.z - home.z), 4.01f);
        ASSERT_GE(target.z, -10 + 2) << "never over the start line's side of the figure";
        ASSERT_GE(target.y, figure.y + 1.19f);
    }

    EXPECT_EQ(under(*s.roots[9], std::string(kits::birds::LivingBirdsController::objectName)), nullptr)
        << "no birds in the living room";
    EXPECT_NE(under(*s.roots[9], "Fairy"), nullptr);
}

TEST(GameplayDecorationTest, MissingLevelsAreSkippedAndABoatFigureStandsOnTheIsland) {
    TestHost host;
    MiniScene s = miniScene(host, 0);
    Object& island = host.createObject("Island", &s.roots[0]->transform());
    island.transform().setPosition({20, 0.2f, -10});
    island.addComponent<BoxCollider>(BoxColliderDesc{.size = {16, 1.2f, 16}});
    s.roots[9] = {};
    s.markers.resize(3);
    scenes::decorateBoatScene(host, s.roots, s.markers);
    playLevel(host, s, 1);

    Object* figure = under(*s.roots[0], "OperatorFigure");
    ASSERT_NE(figure, nullptr);
    const Vec3 at = figure->transform().position();
    EXPECT_NEAR(at.x, 16, 1e-3f) << "on the island's side toward the start";
    EXPECT_NEAR(at.y, 0.8f, 0.01f) << "on the island's top";
    EXPECT_EQ(host.find("OperatorFigure"), figure) << "one figure: level 10 had no root";
}

class FakeHeliInput : public Behaviour {
public:
    bool isMobile = false;
};

TEST(GameplayDecorationTest, TheHelpButtonShowsThePanelOfTheCurrentInputAndClosesIt) {
    TestHost host;
    Object& canvas = scenes::ui::canvas(host, "Canvas");
    Object& keyboard =
        scenes::ui::panel(canvas, "HelpKeyboard", scenes::ui::centred({760, 420}), {1, 1, 1, 1});
    Object& touch = scenes::ui::panel(canvas, "HelpTouch", scenes::ui::centred({760, 420}), {1, 1, 1, 1});
    Button& button = scenes::ui::button(canvas, "BtnHelp", scenes::ui::centred({130, 70}, {380, 295}), "SHOW",
                                        {1, 1, 1, 1}, {});
    auto& input = host.createObject("HeliInput").addComponent<FakeHeliInput>();
    scenes::addHelpToggle(button, keyboard, touch, DemoController::readIsMobile(input));
    host.advanceFrames(2);
    EXPECT_FALSE(keyboard.activeSelf()) << "both panels start hidden";
    EXPECT_FALSE(touch.activeSelf());
    Text& caption = *button.object().getComponentInChildren<Text>();

    testsupport::tapButton(host, button);
    EXPECT_TRUE(keyboard.activeSelf());
    EXPECT_FALSE(touch.activeSelf());
    EXPECT_EQ(caption.text(), "CLOSE");
    testsupport::tapButton(host, button);
    EXPECT_FALSE(keyboard.activeSelf()) << "the button stays reachable over the panel";
    EXPECT_EQ(caption.text(), "SHOW");

    input.isMobile = true;
    testsupport::tapButton(host, button);
    EXPECT_TRUE(touch.activeSelf());
    EXPECT_FALSE(keyboard.activeSelf());
}

TEST(GameplayDecorationTest, TheFlightGaugeFollowsEachHelicopterTheHubSpawns) {
    TestHost host;
    Object& canvas = scenes::ui::canvas(host, "Canvas");
    scenes::decorateHeliScene(host, {}, {}, canvas);
    Object* gauge = under(canvas, "FlightGauge");
    ASSERT_NE(gauge, nullptr);
    Text& pitch = *under(*gauge, "VerticalAngle")->getComponent<Text>();
    Object& marker = *under(*gauge, "Vertical");
    host.advanceFrames(2);
    EXPECT_EQ(pitch.text(), "0*") << "no helicopter yet: the gauge rests";

    Object* heli = &host.createObject("PlayerHelicopter");
    heli->setTag("Player");
    // Half degrees keep the whole-degree texts clear of rounding.
    heli->transform().setEulerAngles({-10.5f, 0, 0});
    host.advanceFrames(2);
    EXPECT_EQ(pitch.text(), "-10*") << "nose raised";
    EXPECT_NEAR(marker.transform().localPosition().y, -15.75f, 0.01f) << "1.5 units a degree";

    host.destroy(*heli);
    host.advanceFrames(1);
    heli = &host.createObject("PlayerHelicopter");
    heli->setTag("Player");
    heli->transform().setEulerAngles({20.5f, 0, 0});
    host.advanceFrames(2);
    EXPECT_EQ(pitch.text(), "20*") << "the replacement is followed";
}

} // namespace
