// Rigid bodies under gravity, on the ground, kinematic, with forces, drag, constraints and
// the centre of mass.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

// Steps a small physics world and compares positions and velocities with values worked out by
// hand. Every test works in a fresh PhysicsScene, places boxes, balls or bare objects, changes
// them through their transform, body or colliders, and then steps. One step is 0.02 s, so 50 steps
// make a second, and the expected numbers depend on that. The ground's top is at y = 0, which is
// why a resting unit box is expected at 0.5.
TEST(BodyTest, FallsUnderGravityAndComesToRestOnAStaticBox) {
    PhysicsScene s;
    s.ground();
    Object& crate = s.box("crate", {0, 5, 0});
    auto& rb = *crate.getComponent<Rigidbody>();
    s.step(10);
    // Free fall for 0.2 s: Bullet's semi-implicit Euler gives g*dt^2*n(n+1)/2.
    const float expectedDrop = 9.81f * 0.02f * 0.02f * 10 * 11 / 2;
    // Ten steps give 9.81 * 0.0004 * 55 = 0.216 m, so the crate should be near y = 4.784. The
    // textbook g*t^2/2 gives 0.196 m, which is too far off for this tolerance.
    EXPECT_NEAR(crate.transform().position().y, 5.0f - expectedDrop, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.2f, 1e-3f);
    // The remaining fall of about 4.3 m takes under a second, so most of these 4 s are left for
    // settling.
    s.step(200);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f)
        << "a unit box rests with its centre half a metre up";
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    s.step(150);
    EXPECT_TRUE(rb.isSleeping()) << "a resting body falls asleep";
    rb.wakeUp();
    EXPECT_FALSE(rb.isSleeping());
}

TEST(BodyTest, KinematicBodyStaysWhereItsTransformPutsItAndPushesDynamicBodies) {
    PhysicsScene s;
    s.ground();
    Object& pusher = s.box("pusher", {-3, 0.5f, 0}, {.isKinematic = true});
    Object& crate = s.box("crate", {0, 0.5f, 0});
    s.step(20);
    EXPECT_EQ(pusher.transform().position(), (Vec3{-3, 0.5f, 0})) << "no gravity, no drift";
    // Slide the pusher through where the crate stands, 5 cm a step.
    for (int i = 0; i < 60; ++i) {
        // The pusher covers 60 * 0.05 = 3 m and ends at x = 0. Both boxes are a metre wide, so
        // they meet when it reaches x = -1, after 40 steps, and the last 20 steps push the crate.
        pusher.transform().setPosition(pusher.transform().position() + Vec3{0.05f, 0, 0});
        s.step();
        EXPECT_NEAR(pusher.transform().position().x, -3 + 0.05f * (i + 1), 1e-5f)
            << "the step never moves it";
    }
    EXPECT_GT(crate.transform().position().x, 0.5f) << "the crate was pushed ahead";
    // Two unit boxes side by side have their centres 1 m apart; 0.9 leaves room for a little
    // overlap in the contact.
    EXPECT_GT(crate.transform().position().x - pusher.transform().position().x, 0.9f)
        << "and not passed through";
    auto& kin = *pusher.getComponent<Rigidbody>();
    // The impulse is huge on purpose: a dynamic body would be thrown far away by it, so an
    // unchanged height leaves no doubt.
    kin.addForce({0, 1000, 0}, ForceMode::Impulse);
    s.step();
    EXPECT_EQ(pusher.transform().position().y, 0.5f) << "forces do not move a kinematic body";
}

TEST(BodyTest, MovePositionTakesAKinematicBodyThereInTheNextStep) {
    PhysicsScene s;
    Object& platform = s.box("platform", {0, 0, 0}, {.isKinematic = true});
    auto& rb = *platform.getComponent<Rigidbody>();
    // The target is only noted here. The next step carries it out, so the transform still reads
    // the old place until then.
    rb.movePosition({2, 0, 0});
    EXPECT_EQ(platform.transform().position(), (Vec3{0, 0, 0})) << "nothing moves before the step";
    s.step();
    EXPECT_NEAR(platform.transform().position().x, 2.0f, 1e-5f);
    // Covering 2 m in one step of 0.02 s makes 100 m/s.
    EXPECT_NEAR(rb.velocity().x, 2.0f / 0.02f, 1e-2f) << "the move counts as velocity for what it pushes";
}

// Each mode applied once to a 2 kg body in space for one step of 0.02 s.
TEST(BodyTest, ForceModesChangeVelocityByTheirOwnRule) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;
    };
    // For a push of 10 the speeds are 0.1, 0.2, 5 and 10 m/s: Force divides by the mass and
    // multiplies by the step, Acceleration skips the mass, Impulse skips the step, and
    // VelocityChange skips both.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        // A new scene for each mode keeps the speed gained in one case out of the next.
        PhysicsScene s;
        Object& o = s.box("b", {0, 10, 0}, {.mass = 2, .angularDrag = 0, .useGravity = false});
        auto& rb = *o.getComponent<Rigidbody>();
        rb.addForce({10, 0, 0}, c.mode);
        s.step();
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-4f) << "force mode " << static_cast<int>(c.mode);
        rb.addTorque({0, 0, 1}, c.mode);
        s.step();
        // Only the sign is checked, because the exact spin also depends on the box's moment of
        // inertia in some of the modes.
        EXPECT_GT(rb.angularVelocity().z, 0.0f) << "torque in mode " << static_cast<int>(c.mode);
    }
}

TEST(BodyTest, RelativeForcesAndTorquesActInTheBodysOwnFrame) {
    PhysicsScene s;
    Object& o = s.box("b", {0, 10, 0}, {.angularDrag = 0, .useGravity = false});
    o.transform().setRotation(math::euler(0, 90, 0)); // own forward is world +x
    auto& rb = *o.getComponent<Rigidbody>();
    // VelocityChange leaves mass and inertia out, so the 5 and the 1 should come back unchanged,
    // only turned into world axes.
    rb.addRelativeForce({0, 0, 5}, ForceMode::VelocityChange);
    rb.addRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    s.step();
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-4f);
    // Own x (right) is world -z after a quarter turn about y.
    EXPECT_NEAR(rb.angularVelocity().z, -1.0f, 1e-3f);
}

TEST(BodyTest, DragSlowsABodyByItsFactorEachStep) {
    PhysicsScene s;
    Object& o = s.box("b", {0, 10, 0}, {.drag = 2.0f, .useGravity = false});
    auto& rb = *o.getComponent<Rigidbody>();
    rb.setVelocity({10, 0, 0});
    s.step(10);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04, so ten steps leave 10 / 1.04^10 = 6.76
    // m/s. A smooth exponential decay would give 6.70 and fall outside the tolerance.
    EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * 0.02f), 10.0f), 0.02f);
}

TEST(BodyTest, GravitySwitchAndWorldGravity) {
    PhysicsScene s;
    Object& floating = s.box("floating", {0, 10, 0}, {.useGravity = false});
    Object& falling = s.box("falling", {5, 10, 0});
    s.physics.setGravity({0, -1, 0});
    EXPECT_EQ(s.physics.gravity(), (Vec3{0, -1, 0}));
    // Fifty steps are one second, so a pull of 1 m/s^2 should give a speed of exactly 1 m/s
    // downwards.
    s.step(50);
    EXPECT_EQ(floating.transform().position().y, 10.0f);
    EXPECT_NEAR(falling.getComponent<Rigidbody>()->velocity().y, -1.0f, 1e-3f);
    // Switched on at run time, the new gravity has to reach a body that has been floating still
    // for a second.
    floating.getComponent<Rigidbody>()->setUseGravity(true);
    s.step(50);
    EXPECT_NEAR(floating.getComponent<Rigidbody>()->velocity().y, -1.0f, 1e-3f);
}

TEST(BodyTest, FrozenAxesNeitherMoveNorTurn) {
    PhysicsScene s;
    s.ground();
    Object& o =
        s.box("b", {0, 3, 0},
              {.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation});
    auto& rb = *o.getComponent<Rigidbody>();
    // The push is equal along x and z. The movement in z proves that the force arrived, so the
    // still x must come from the constraint.
    rb.addForce({100, 0, 100}, ForceMode::Impulse);
    rb.addTorque({50, 50, 50}, ForceMode::Impulse);
    s.step(30);
    EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-5f);
    EXPECT_GT(o.transform().position().z, 1.0f);
    EXPECT_LT(math::angle(o.transform().rotation(), math::identity), 0.01f);
}

TEST(BodyTest, CentreOfMassFollowsTheCollidersUnlessSet) {
    PhysicsScene s;
    Object& o = s.object("b", {0, 10, 0});
    // The object's origin stays at y = 10 while its only collider sits a metre higher, so the
    // derived centre is (0, 1, 0) in the body's frame and y = 11 in the world.
    o.addComponent<BoxCollider>(BoxColliderDesc{.centre = {0, 1, 0}});
    auto& rb = o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false});
    EXPECT_NEAR(glm::length(rb.centreOfMass() - Vec3{0, 1, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(rb.worldCentreOfMass() - Vec3{0, 11, 0}), 0.0f, 1e-5f);
    // A push through the centre of mass turns nothing.
    rb.addForce({0, 0, 1}, ForceMode::Impulse);
    s.step();
    EXPECT_LT(glm::length(rb.angularVelocity()), 1e-5f);
    // The push above left the body drifting. Without this reset the comparison with `before` would
    // measure that drift and not the effect of the new centre.
    rb.setVelocity({0, 0, 0});
    const Vec3 before = o.transform().position();
    rb.setCentreOfMass({0, -1, 0});
    s.step();
    EXPECT_NEAR(glm::length(o.transform().position() - before), 0.0f, 1e-5f)
        << "a new centre does not move the object";
    EXPECT_NEAR(glm::length(rb.worldCentreOfMass() - (before + Vec3{0, -1, 0})), 0.0f, 1e-5f);
    // The same push through the box's middle, now above the centre of mass, turns the body.
    rb.addForceAtPosition({0, 0, 1}, before + Vec3{0, 1, 0}, ForceMode::Impulse);
    s.step();
    // The push now acts 2 m above the centre of mass, from -1 to +1. An arm along +y with a force
    // along +z gives a torque about +x, hence the positive sign.
    EXPECT_GT(rb.angularVelocity().x, 0.01f);
    // Dropping the value set by hand brings back the centre derived from the collider, again at y
    // = 1.
    rb.resetCentreOfMass();
    EXPECT_NEAR(rb.centreOfMass().y, 1.0f, 1e-5f);
}

TEST(BodyTest, ColliderSizeFollowsTheObjectsScale) {
    PhysicsScene s;
    s.ground();
    Object& big = s.box("big", {0, 5, 0});
    big.transform().setLocalScale({1, 3, 1});
    s.step(200);
    EXPECT_NEAR(big.transform().position().y, 1.5f, 0.03f) << "a box three metres tall rests 1.5 m up";
    big.transform().setLocalScale({1, 1, 1});
    // Shrunk about its middle, the box hangs with its underside at y = 1. It must fall that metre
    // even if it had already gone to sleep while resting.
    s.step(150);
    EXPECT_NEAR(big.transform().position().y, 0.5f, 0.03f) << "shrinking it at run time drops it";
}

TEST(BodyTest, TeleportingADynamicBodyMovesItAndKeepsItsVelocity) {
    PhysicsScene s;
    Object& o = s.box("b", {0, 10, 0}, {.useGravity = false});
    auto& rb = *o.getComponent<Rigidbody>();
    rb.setVelocity({1, 0, 0});
    s.step();
    o.transform().setPosition({50, 50, 50});
    // No step has run since the move, so the body has to take the new place from the transform
    // when it is read.
    EXPECT_EQ(rb.position(), (Vec3{50, 50, 50})) << "reading the body after a move sees it";
    s.step();
    // The kept velocity of 1 m/s adds 0.02 m in the one step after the move.
    EXPECT_NEAR(o.transform().position().x, 50.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

TEST(BodyTest, ChildCollidersFormOneCompoundBody) {
    PhysicsScene s;
    s.ground();
    // A dumbbell: two balls on children, the body on the parent.
    Object& root = s.object("dumbbell", {0, 3, 0});
    // Both balls are placed in world space a metre to each side of the root, which has no collider
    // of its own. The body is added afterwards and must pick up the colliders below it.
    for (float x : {-1.0f, 1.0f}) {
        Object& end = s.object("end", {x, 3, 0}, &root.transform());
        end.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.5f});
    }
    auto& rb = root.addComponent<Rigidbody>();
    s.step(200);
    // The root is level with the ball centres, so it comes to rest one radius above the ground.
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(root.transform().position().x, 0.0f, 0.05f);
    EXPECT_EQ(root.transform().child(0)->object().getComponent<SphereCollider>()->attachedRigidbody(), &rb);
    // Take the body away: the balls become static where they are.
    rb.setEnabled(false);
    s.step(20);
    EXPECT_EQ(root.transform().child(0)->object().getComponent<SphereCollider>()->attachedRigidbody(),
              nullptr);
    // It falls right above the ball at x = 1. That ball's top is at y = 1, so a unit box on it has
    // its centre at 1.5; had the ball gone, the box would rest at 0.5.
    Object& dropped = s.box("dropped", {1, 3, 0});
    s.step(150);
    EXPECT_NEAR(dropped.transform().position().y, 1.5f, 0.05f) << "it lands on the ball that stayed behind";
}

} // namespace

namespace {

TEST(BodyTest, ReparentingMovesCollidersBetweenBodiesAndTheStaticWorld) {
    PhysicsScene s;
    s.ground();
    Object& cart = s.box("cart", {0, 0.5f, 0});
    Object& cargo = s.object("cargo", {0, 1.5f, 0});
    auto& cargoBox = cargo.addComponent<BoxCollider>();
    s.step(5);
    EXPECT_EQ(cargoBox.attachedRigidbody(), nullptr) << "on its own the cargo is static";
    cargo.transform().setParent(&cart.transform());
    auto& rb = *cart.getComponent<Rigidbody>();
    rb.setVelocity({0, 5, 0});
    // Five steps at about 5 m/s lift the cart by roughly 0.44 m, which takes the cargo from 1.5 to
    // well above the 1.6 checked below.
    s.step(5);
    EXPECT_EQ(cargoBox.attachedRigidbody(), &rb);
    EXPECT_GT(cargo.transform().position().y, 1.6f) << "hung below the cart, the cargo rides along";
    // Two seconds let the cart land again, so the cargo is back at about y = 1.5 before it is cut
    // loose.
    s.step(100);
    cargo.transform().setParent(nullptr);
    s.step();
    EXPECT_EQ(cargoBox.attachedRigidbody(), nullptr);
    Object& drop = s.ball("drop", {0, 4, 0}, 0.25f);
    s.step(100);
    // The cargo's top is at 1.5 + 0.5 = 2, and the ball's radius of 0.25 puts its centre at 2.25.
    EXPECT_NEAR(drop.transform().position().y, 2.25f, 0.05f)
        << "left behind, it is static again and holds the ball";
}

TEST(BodyTest, AChildWithABodyOfItsOwnKeepsItsColliders) {
    PhysicsScene s;
    s.ground();
    Object& parent = s.box("parent", {0, 5, 0}, {.isKinematic = true});
    Object& child = s.object("child", {3, 5, 0}, &parent.transform());
    auto& childBox = child.addComponent<BoxCollider>();
    // A body on the child claims the child's collider before the parent's body can, so the two
    // move separately although one transform hangs below the other.
    auto& childBody = child.addComponent<Rigidbody>();
    s.step(100);
    EXPECT_EQ(childBox.attachedRigidbody(), &childBody);
    EXPECT_NEAR(child.transform().position().y, 0.5f, 0.03f)
        << "it fell on its own while the parent stayed up";
    EXPECT_EQ(parent.transform().position().y, 5.0f);
}

TEST(BodyTest, EachColliderOfABodyTouchesWithItsOwnMaterial) {
    // Swapping the two materials guards against the material of the part added first being used
    // for the whole body: that would turn both results round.
    for (bool icyBelow : {true, false}) {
        PhysicsScene s;
        s.ground();
        const PhysicsMaterial ice{.friction = 0.0f, .frictionCombine = PhysicsMaterialCombine::Minimum};
        const PhysicsMaterial rubber{.friction = 1.0f, .frictionCombine = PhysicsMaterialCombine::Maximum};
        // A sled: the part added first rides on top and never touches the ground.
        Object& sled = s.object("sled", {0, 0.5f, 0});
        Object& top = s.object("top", {0, 1.5f, 0}, &sled.transform());
        top.addComponent<BoxCollider>(BoxColliderDesc{.material = icyBelow ? rubber : ice});
        Object& runner = s.object("runner", {0, 0.5f, 0}, &sled.transform());
        runner.addComponent<BoxCollider>(BoxColliderDesc{.material = icyBelow ? ice : rubber});
        auto& rb =
            sled.addComponent<Rigidbody>(RigidbodyDesc{.constraints = RigidbodyConstraints::FreezeRotation});
        // The sled settles on the ground before it is given its speed.
        s.step(5);
        rb.setVelocity({4, 0, 0});
        s.step(50);
        // Without friction, one second at 4 m/s carries the sled about 4 m. With a friction of 1
        // it stops after 16 / (2 * 9.81) = 0.8 m, so 3.5 separates the two clearly.
        EXPECT_EQ(sled.transform().position().x > 3.5f, icyBelow)
            << (icyBelow ? "ice" : "rubber") << " below";
    }
}

} // namespace
