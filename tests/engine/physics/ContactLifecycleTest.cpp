// Contacts end cleanly when a side goes away: destroyed inside a callback, deactivated,
// disabled, removed, or unloaded with its scene; survivors keep their bodies in the new world.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::ContactJournal;
using physicstest::PhysicsScene;

namespace {

// Takes one side of a live contact away in different manners and checks what the other side still
// hears. The ContactJournal ears write lines of the form "listener:event:other" into one shared
// journal, and their onTrigger and onCollision hooks let a test act from inside a callback. The
// rule throughout is that a side which goes away ends its contacts without an exit event, and that
// coming back counts as a new enter. Tests count journal lines, so the names they look for must
// not occur in other entries by accident.
TEST(ContactLifecycleTest, DestroyingAnObjectInsideItsContactCallbackEndsItsContactsSilently) {
    PhysicsScene s;
    Object& floor = s.ground();
    Object& coin = s.trigger("coin", {0, 1, 0}, {1, 1, 1});
    Object& crate = s.box("crate", {0, 3, 0});
    s.listen(floor, "floor");
    auto& coinEar = s.listen(coin, "coin");
    s.listen(crate, "crate");
    coinEar.onTrigger = [&](ContactJournal& j, Collider&) { j.host().destroy(j.object()); };
    s.step(100);
    // The place of the colon matters: "coin:" finds what the coin heard, ":coin" what others heard
    // about it.
    EXPECT_EQ(s.count("coin:"), 1u) << "one enter, then nothing more from the coin";
    EXPECT_EQ(s.count("crate:triggerEnter:coin"), 1u) << "the crate heard the same enter";
    EXPECT_EQ(s.count(":coin"), 1u) << "no stay or exit about the coin afterwards";
    EXPECT_EQ(s.host.find("coin"), nullptr);
    EXPECT_EQ(s.count("crate:collisionEnter:ground"), 1u) << "the crate lands on the floor as usual";
}

TEST(ContactLifecycleTest, DestroyingABodyMidCollisionInTheSameFrameAsOtherContactsIsSafe) {
    PhysicsScene s;
    s.ground();
    // Several crates land together; the first to report destroys all of them.
    std::vector<Object*> crates;
    // At 1.5 m apart the unit boxes never touch each other, and falling from the same 0.1 m they
    // reach the ground in the same step.
    for (int i = 0; i < 4; ++i)
        crates.push_back(&s.box("crate" + std::to_string(i), {i * 1.5f, 0.6f, 0}));
    auto& ear = s.listen(*crates[0], "crate0");
    ear.onCollision = [&](ContactJournal& j, Collision&) {
        // The list includes the crate whose callback is running, as well as crates whose own
        // landing may still be waiting to be reported.
        for (Object* c : crates)
            j.host().destroy(*c);
    };
    for (int i = 1; i < 4; ++i)
        s.listen(*crates[static_cast<std::size_t>(i)], "crate" + std::to_string(i));
    s.host.advanceFrames(10, 0.06); // three fixed steps a frame: the destroyed stay until it ends
    EXPECT_EQ(s.lines("crate0:").size(), 1u);
    // Later steps of the same frame would report Stay for crates still lying on the ground, unless
    // destroyed objects are left out at once.
    for (const auto& line : s.journal)
        EXPECT_EQ(line.find("Stay"), std::string::npos) << line;
    EXPECT_EQ(s.host.objectCount(), 1u) << "only the ground is left";
}

TEST(ContactLifecycleTest, DeactivatingEndsContactsWithoutExitAndReactivatingEntersAgain) {
    PhysicsScene s;
    Object& zone = s.trigger("zone", {0, 0, 0}, {4, 4, 4});
    Object& visitor = s.box("visitor", {0, 0, 0}, {.useGravity = false});
    s.listen(zone, "zone");
    // The boxes overlap from the start, so the first step gives the enter and the second a stay.
    s.step(2);
    ASSERT_EQ(s.count("zone:triggerEnter:visitor"), 1u);
    visitor.setActive(false);
    s.step(5);
    EXPECT_EQ(s.count("zone:triggerExit"), 0u);
    EXPECT_EQ(s.count("zone:triggerStay"), 1u) << "one stay before it went";
    visitor.setActive(true);
    s.step(2);
    // A second enter shows that the old pair was forgotten while the visitor was away, not merely
    // paused.
    EXPECT_EQ(s.count("zone:triggerEnter:visitor"), 2u);
    // Disabling only the collider does the same; so does removing it.
    auto& box = *visitor.getComponent<BoxCollider>();
    box.setEnabled(false);
    s.step(2);
    box.setEnabled(true);
    s.step(2);
    EXPECT_EQ(s.count("zone:triggerEnter:visitor"), 3u);
    s.host.destroy(box);
    s.step(3);
    EXPECT_EQ(s.count("zone:triggerExit"), 0u);
    // Beyond the missing events, the pair itself must be gone from the bookkeeping.
    EXPECT_EQ(s.physics.contactPairCount(), 0u);
}

TEST(ContactLifecycleTest, ACollidersSwitchUpdatesTheWorld) {
    PhysicsScene s;
    Object& floor = s.ground();
    Object& crate = s.box("crate", {0, 0.5f, 0});
    s.step(20);
    auto& floorBox = *floor.getComponent<BoxCollider>();
    floorBox.setEnabled(false);
    // In 0.8 s the crate falls about 3 m, if losing its support sets it moving again.
    s.step(40);
    EXPECT_LT(crate.transform().position().y, -0.5f) << "with the floor switched off the crate falls";
    // The crate goes back above the floor and loses its falling speed before the floor is switched
    // on, so it does not start below or inside it.
    crate.transform().setPosition({0, 2, 0});
    crate.getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    floorBox.setEnabled(true);
    s.step(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
}

TEST(ContactLifecycleTest, SceneChangeEndsContactsAndSurvivorsMoveToTheNewWorld) {
    PhysicsScene s;
    Object* ball = nullptr;
    s.host.scenes().registry().add("A", 0, [&](Host& h) {
        Object& g = h.createObject("groundA");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>(BoxColliderDesc{.size = {20, 1, 20}});
        g.addComponent<ContactJournal>(s.journal, "groundA");
        Object& zone = h.createObject("zoneA");
        zone.addComponent<BoxCollider>(BoxColliderDesc{.size = {4, 4, 4}, .isTrigger = true});
        zone.addComponent<ContactJournal>(s.journal, "zoneA");
    });
    s.host.scenes().registry().add("B", 1, [&](Host& h) {
        Object& g = h.createObject("groundB");
        g.transform().setPosition({0, -10.5f, 0});
        g.addComponent<BoxCollider>(BoxColliderDesc{.size = {20, 1, 20}});
    });
    s.host.scenes().loadScene("A");
    ball = &s.ball("survivor", {0, 1, 0});
    ball->dontDestroyOnLoad();
    s.listen(*ball, "survivor");
    // The ball comes to rest on groundA inside zoneA, which reaches 2 m up, so it has contacts
    // with both when the scene changes.
    s.step(60);
    ASSERT_EQ(s.count("groundA:collisionEnter:survivor"), 1u);
    const auto worlds = s.physics.worldCount();
    s.journal.clear();
    // The load is requested mid-frame, from a behaviour, like the game does.
    s.listen(*ball, "loader").onCollision = [&](ContactJournal& j, Collision&) {
        j.host().scenes().loadScene("B");
        // Clearing the hook makes this a single request; further contacts would otherwise load the
        // scene again.
        j.onCollision = nullptr;
    };
    s.step(1);
    EXPECT_EQ(s.physics.worldCount(), worlds + 1);
    s.journal.clear();
    s.step(80);
    // The capital A occurs only in groundA and zoneA, so searching for the single letter is
    // enough.
    for (const auto& line : s.journal)
        EXPECT_EQ(line.find("A"), std::string::npos) << "nothing about scene A after it left: " << line;
    EXPECT_EQ(s.count("survivor:collisionEnter:groundB"), 1u);
    // The new ground's top is at y = -10, so a ball of radius 0.5 rests at -9.5. Falling the 10 m
    // takes about 1.43 s, or 72 of the 80 steps.
    EXPECT_NEAR(ball->transform().position().y, -9.5f, 0.05f) << "the survivor fell to the new ground";
}

} // namespace
