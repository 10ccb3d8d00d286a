// Trigger overlaps: the enter/stay/exit sequence, colliders on children reporting to their
// body's object, who meets whom, and triggers never pushing.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

// A unit ball crossing a 2 m trigger box along x at 5 m/s (10 cm a step).
struct Crossing {
    PhysicsScene s;
    Object& volume = s.trigger("volume", {0, 0, 0}, {2, 2, 2});
    Object& ball = s.ball("ball", {-3, 0, 0}, 0.5f, {.useGravity = false});
    Crossing() {
        s.listen(volume, "volume");
        s.listen(ball, "ball");
        ball.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    }
};

TEST(TriggerTest, ABodyPassingThroughAVolumeEntersOnceStaysThenExitsOnce) {
    Crossing c;
    std::vector<std::string> timeline;
    std::vector<float> enterX, exitX;
    for (int i = 0; i < 60; ++i) {
        c.s.journal.clear();
        c.s.step();
        for (const auto& line : c.s.journal) {
            timeline.push_back(line);
            if (line == "volume:triggerEnter:ball") enterX.push_back(c.ball.transform().position().x);
            if (line == "volume:triggerExit:ball") exitX.push_back(c.ball.transform().position().x);
        }
    }
    ASSERT_EQ(enterX.size(), 1u);
    ASSERT_EQ(exitX.size(), 1u);
    // Contacts are found at the start of a step, from the pose the last step left, and the
    // callback runs once the step has moved the ball on: it is one or two steps past the face.
    EXPECT_GT(enterX[0], -1.5f + 0.1f - 1e-4f);
    EXPECT_LE(enterX[0], -1.5f + 0.2f + 1e-4f);
    EXPECT_GT(exitX[0], 1.5f + 0.1f - 1e-4f);
    EXPECT_LE(exitX[0], 1.5f + 0.2f + 1e-4f);
    // Both sides hear every event, the volume first (it was created first), and stays fill
    // every step between enter and exit.
    std::vector<std::string> expected = {"volume:triggerEnter:ball", "ball:triggerEnter:volume"};
    const int stays =
        static_cast<int>(std::count(timeline.begin(), timeline.end(), "volume:triggerStay:ball"));
    EXPECT_EQ(stays, 29) << "3 m of overlap at 10 cm a step, less the step of the enter";
    for (int i = 0; i < stays; ++i) {
        expected.push_back("volume:triggerStay:ball");
        expected.push_back("ball:triggerStay:volume");
    }
    expected.push_back("volume:triggerExit:ball");
    expected.push_back("ball:triggerExit:volume");
    EXPECT_EQ(timeline, expected);
    EXPECT_EQ(c.ball.getComponent<Rigidbody>()->velocity().x, 5.0f) << "a trigger never pushes";
}

TEST(TriggerTest, EachColliderOfABodyEntersSeparatelyAndReportsToTheBodysObject) {
    PhysicsScene s;
    Object& volume = s.trigger("volume", {0, 0, 0}, {2, 2, 2});
    Object& car = s.object("car", {-2.5f, 0, 0});
    // Two child colliders side by side across the direction of travel; nothing on the root.
    for (float z : {-0.5f, 0.5f}) {
        Object& part = s.object(z < 0 ? "left" : "right", {-2.5f, 0, z}, &car.transform());
        part.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.8f, 0.8f, 0.8f}});
    }
    auto& rb = car.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false});
    s.listen(volume, "volume");
    s.listen(car, "car");
    rb.setVelocity({5, 0, 0});
    s.step(20);
    EXPECT_EQ(s.lines("Enter"),
              (std::vector<std::string>{"volume:triggerEnter:left", "car:triggerEnter:volume",
                                        "volume:triggerEnter:right", "car:triggerEnter:volume"}));
    s.step(40);
    EXPECT_EQ(s.count("volume:triggerExit:"), 2u);
    EXPECT_EQ(s.count("car:triggerExit:volume"), 2u);
}

TEST(TriggerTest, TriggerOnAChildOfABodyRidesWithItWithoutPushing) {
    PhysicsScene s;
    Object& ground = s.ground();
    Object& car = s.box("car", {0, 0.5f, 0});
    Object& sensor = s.object("sensor", {0, 0.5f, 0}, &car.transform());
    sensor.addComponent<SphereCollider>(SphereColliderDesc{.radius = 2.0f, .isTrigger = true});
    s.listen(ground, "ground");
    s.listen(car, "car");
    s.step(50);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.02f)
        << "the big trigger sphere does not hold the car up";
    EXPECT_EQ(s.count("ground:triggerEnter:sensor"), 1u);
    EXPECT_EQ(s.count("car:triggerEnter:ground"), 1u);
    EXPECT_EQ(s.count("car:collisionEnter:ground"), 1u) << "the car's box touches the ground as well";
    // The sensor follows the body: drive the car away and the ground stays under it, a wall does not.
    Object& wall = s.trigger("wall", {5, 1, 0}, {1, 2, 10});
    s.listen(wall, "wall");
    car.getComponent<Rigidbody>()->setVelocity({10, 0, 0});
    s.step(30);
    EXPECT_EQ(s.count("wall:triggerEnter:sensor"), 1u);
}

TEST(TriggerTest, OverlapsAreReportedOnlyWhenOneSideMoves) {
    struct Case {
        const char* name;
        bool triggerHasBody;
        bool otherHasBody;
        bool otherKinematic;
        bool reported;
    };
    const Case cases[] = {
        {"static trigger, static box", false, false, false, false},
        {"static trigger, kinematic box", false, true, true, true},
        {"kinematic trigger, static box", true, false, false, true},
        {"static trigger, dynamic box", false, true, false, true},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Object& t = s.trigger("trigger", {0, 0, 0}, {2, 2, 2});
        if (c.triggerHasBody) t.addComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
        Object& other = s.object("other", {0.5f, 0, 0});
        other.addComponent<BoxCollider>();
        if (c.otherHasBody)
            other.addComponent<Rigidbody>(
                RigidbodyDesc{.useGravity = false, .isKinematic = c.otherKinematic});
        s.listen(t, "trigger");
        s.step(3);
        EXPECT_EQ(s.count("trigger:triggerEnter:other"), c.reported ? 1u : 0u) << c.name;
    }
}

TEST(TriggerTest, SleepingPairsGetNoStayCallsUntilTheyWake) {
    PhysicsScene s;
    s.ground();
    Object& zone = s.trigger("zone", {0, 0.5f, 0}, {4, 2, 4});
    Object& crate = s.box("crate", {0, 1, 0});
    s.listen(zone, "zone");
    s.step(300);
    auto& rb = *crate.getComponent<Rigidbody>();
    ASSERT_TRUE(rb.isSleeping());
    s.journal.clear();
    s.step(20);
    EXPECT_TRUE(s.journal.empty()) << "nothing is reported for a sleeping pair";
    rb.wakeUp();
    s.step();
    EXPECT_EQ(s.journal, (std::vector<std::string>{"zone:triggerStay:crate"}))
        << "no second enter after waking";
}

TEST(TriggerTest, SwitchingATriggerToSolidEndsTheOverlapAndStartsAContact) {
    PhysicsScene s;
    s.ground();
    Object& pad = s.object("pad", {0, 0.25f, 0});
    auto& padBox = pad.addComponent<BoxCollider>(BoxColliderDesc{.size = {4, 0.5f, 4}, .isTrigger = true});
    Object& crate = s.box("crate", {0, 0.45f, 0});
    s.listen(pad, "pad");
    s.step(5);
    EXPECT_EQ(s.count("pad:triggerEnter:crate"), 1u);
    padBox.setTrigger(false);
    s.step(5);
    EXPECT_EQ(s.count("pad:triggerExit:crate"), 1u);
    EXPECT_EQ(s.count("pad:collisionEnter:crate"), 1u);
    s.step(100);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f) << "now the pad holds the crate up";
}

} // namespace
