// Collisions between bodies: both sides hear them with contacts and relative velocity;
// ignored pairs and layers pass through each other; materials.
#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

// Sends bodies at each other and reads the outcome in two ways: from the scene's journal of
// contact events and from where the bodies end up. listen() puts a named ear on an object, whose
// events appear as lines such as "a:collisionEnter:b". Gravity is switched off for the head-on
// cases, so the paths are straight and the distances can be worked out. Checking the position as
// well as the events catches a pair that is silent but still blocks, or one that reports but lets
// through.
TEST(CollisionTest, TwoBodiesMeetingBothHearTheCollisionWithContactsAndClosingSpeed) {
    PhysicsScene s;
    Object& a = s.ball("a", {-2, 0, 0}, 0.5f, {.useGravity = false});
    Object& b = s.ball("b", {2, 0, 0}, 0.5f, {.useGravity = false});
    auto& ja = s.listen(a, "a");
    auto& jb = s.listen(b, "b");
    a.getComponent<Rigidbody>()->setVelocity({3, 0, 0});
    b.getComponent<Rigidbody>()->setVelocity({-3, 0, 0});
    // The surfaces start 3 m apart and close at 6 m/s, so they meet after 0.5 s, or 25 steps, well
    // within the 40.
    s.step(40);
    ASSERT_EQ(s.lines("Enter"), (std::vector<std::string>{"a:collisionEnter:b", "b:collisionEnter:a"}));
    // The checks on emptiness are ASSERTs because calling front() on an empty vector is undefined;
    // the test has to stop here.
    ASSERT_FALSE(ja.collisions.empty());
    const Collision& ca = ja.collisions.front();
    EXPECT_EQ(ca.rigidbody, b.getComponent<Rigidbody>());
    EXPECT_EQ(ca.object, &b);
    // Relative velocity is the other side's minus one's own: for a that is -3 - 3 = -6, and for b
    // it is 3 + 3 = 6.
    EXPECT_NEAR(ca.relativeVelocity.x, -6.0f, 1e-3f) << "b closes in on a at 6 m/s";
    EXPECT_NEAR(jb.collisions.front().relativeVelocity.x, 6.0f, 1e-3f);
    ASSERT_FALSE(ja.contactCopies.front().empty());
    const ContactPoint& p = ja.contactCopies.front().front();
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f) << "a is pushed away from b";
    EXPECT_NEAR(jb.contactCopies.front().front().normal.x, 1.0f, 1e-3f);
    EXPECT_EQ(p.thisCollider, a.getComponent<Collider>());
    EXPECT_EQ(p.otherCollider, b.getComponent<Collider>());
    EXPECT_NEAR(p.point.x, 0.0f, 0.15f);
    EXPECT_NEAR(ca.impulse.x, -3.0f, 0.3f) << "b stopped a (1 kg at 3 m/s) with a push towards -x";
    // Parting ends the contact on both sides.
    a.getComponent<Rigidbody>()->setVelocity({-3, 0, 0});
    b.getComponent<Rigidbody>()->setVelocity({3, 0, 0});
    // Moving apart at 6 m/s opens a gap of about 0.6 m in five steps, enough to end the contact.
    s.step(5);
    EXPECT_EQ(s.lines("Exit"), (std::vector<std::string>{"a:collisionExit:b", "b:collisionExit:a"}));
}

TEST(CollisionTest, IgnoredPairsAndLayersPassThroughEachOther) {
    const int ghosts = 8;
    // The name is set through a static call and not on a scene, so once before the loop serves
    // every case.
    ASSERT_TRUE(Layers::setName(ghosts, "Ghosts"));
    struct Case {
        const char* name;
        std::function<void(Physics&, Object& a, Object& b)> arrange;
        bool collide;
    };
    const Case cases[] = {
        {"nothing ignored", [](Physics&, Object&, Object&) {}, true},
        {"ignoreCollision on the pair",
         [](Physics& p, Object& a, Object& b) {
             p.ignoreCollision(*a.getComponent<Collider>(), *b.getComponent<Collider>());
         },
         false},
        {"ignored, then told to collide again",
         [](Physics& p, Object& a, Object& b) {
             p.ignoreCollision(*a.getComponent<Collider>(), *b.getComponent<Collider>());
             // The last argument turns ignoring off again, so the pair must collide as if nothing
             // had been set.
             p.ignoreCollision(*a.getComponent<Collider>(), *b.getComponent<Collider>(), false);
         },
         true},
        {"their layers do not collide",
         [&](Physics& p, Object& a, Object& b) {
             a.setLayer(ghosts);
             b.setLayer(Layers::water);
             p.ignoreLayerCollision(ghosts, Layers::water);
         },
         false},
        {"other layers still collide",
         [&](Physics& p, Object& a, Object&) {
             a.setLayer(ghosts);
             // Only a changes layer here, so b is not on the water layer and the ignored
             // combination does not apply to this pair.
             p.ignoreLayerCollision(ghosts, Layers::water);
         },
         true},
        {"a layer changed at run time after the matrix",
         [&](Physics& p, Object& a, Object&) {
             // The rule is in place before a joins the layer. The collider must be filtered anew
             // when its layer changes, or it would go on colliding by its old one.
             p.ignoreLayerCollision(ghosts, Layers::defaultLayer);
             a.setLayer(ghosts);
         },
         false},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Object& a = s.ball("a", {-2, 0, 0}, 0.5f, {.useGravity = false});
        Object& b = s.ball("b", {2, 0, 0}, 0.5f, {.useGravity = false});
        s.listen(a, "a");
        // One step before the arrangement puts both balls into the world, so each case tests a
        // change made at run time.
        s.step();
        c.arrange(s.physics, a, b);
        a.getComponent<Rigidbody>()->setVelocity({4, 0, 0});
        s.step(60);
        EXPECT_EQ(s.count("a:collisionEnter:b"), c.collide ? 1u : 0u) << c.name;
        // In 60 steps a free ball covers 4.8 m, from x = -2 to 2.8, past the limit of 2.5. One
        // that hits b first touches it at x = 1 and loses speed there.
        EXPECT_EQ(a.transform().position().x > 2.5f, !c.collide) << c.name;
    }
    Layers::setName(ghosts, "");
}

TEST(CollisionTest, AWarheadCanIgnoreEveryColliderOfItsOwnersHierarchy) {
    for (bool ignoreBoth : {true, false}) {
        PhysicsScene s;
        // The owner: a body with a box on its root and another on a child further along x.
        Object& owner = s.object("owner", {0, 0, 0});
        // The two boxes belong to one kinematic body, yet ignoring works per collider: leaving out
        // the turret must still let the warhead hit it.
        owner.addComponent<BoxCollider>();
        Object& turret = s.object("turret", {3, 0, 0}, &owner.transform());
        turret.addComponent<BoxCollider>();
        owner.addComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
        Object& warhead = s.ball("warhead", {-3, 0, 0}, 0.2f, {.useGravity = false});
        auto& w = *warhead.getComponent<Collider>();
        s.physics.ignoreCollision(w, *owner.getComponent<Collider>());
        if (ignoreBoth) s.physics.ignoreCollision(w, *turret.getComponent<Collider>());
        s.listen(warhead, "warhead");
        warhead.getComponent<Rigidbody>()->setVelocity({10, 0, 0});
        s.step(60);
        EXPECT_EQ(s.count("warhead:collisionEnter:owner"), 0u);
        EXPECT_EQ(s.count("warhead:collisionEnter:turret"), ignoreBoth ? 0u : 1u);
        // At 10 m/s the warhead flies 12 m if nothing stops it. When the turret counts, its near
        // face at x = 2.5 holds the ball at about 2.3.
        EXPECT_EQ(warhead.transform().position().x > 4.0f, ignoreBoth);
    }
}

TEST(CollisionTest, BouncinessAndFrictionComeFromBothSurfaces) {
    struct Case {
        float bounciness;
        float friction;
        bool bounces;
        bool slides;
    };
    const Case cases[] = {{0.0f, 0.0f, false, true}, {0.9f, 1.0f, true, false}};
    for (const Case& c : cases) {
        PhysicsScene s;
        // Ground, ball and crate share one material, so averaging the two surfaces gives back the
        // same value.
        const PhysicsMaterial m{.friction = c.friction, .bounciness = c.bounciness};
        Object& g = s.object("ground", {0, -0.5f, 0});
        g.addComponent<BoxCollider>(BoxColliderDesc{.size = {100, 1, 100}, .material = m});
        Object& ball = s.object("ball", {0, 3, 0});
        ball.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.5f, .material = m});
        ball.addComponent<Rigidbody>();
        Object& crate = s.box("crate", {10, 0.5f, 0}, {}, {.material = m});
        crate.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
        float highestAfterLanding = 0;
        bool landed = false;
        for (int i = 0; i < 100; ++i) {
            s.step();
            const float y = ball.transform().position().y;
            if (y < 0.6f) landed = true;
            // Heights count only after the first landing; otherwise the start at y = 3 would pass
            // for a bounce.
            if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
        }
        EXPECT_EQ(highestAfterLanding > 1.5f, c.bounces) << "bounciness " << c.bounciness;
        // Without friction the crate slides 10 m in the two seconds, from x = 10 to 20. With a
        // friction of 1 it stops after 25 / (2 * 9.81) = 1.3 m.
        EXPECT_EQ(crate.transform().position().x > 15.0f, c.slides) << "friction " << c.friction;
    }
}

} // namespace
