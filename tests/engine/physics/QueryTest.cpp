// Ray casts and overlap spheres: layer masks, triggers, the body's own frame, and queries that
// see transforms moved since the last step.
#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

// Three things stacked under a ray cast straight down from y = 10: a trigger at 6, a box on
// the water layer at 4 and the ground at 0.
struct Stack {
    // Comes first because the initialisers of the three objects below already use it.
    PhysicsScene s;
    Object& ground = s.ground();
    Object& water = s.object("water", {0, 4, 0});
    Object& zone = s.trigger("zone", {0, 6, 0}, {2, 1, 2});
    Stack() {
        water.addComponent<BoxCollider>(BoxColliderDesc{.size = {2, 1, 2}});
        water.setLayer(Layers::water);
    }
    // From y = 10 the top faces lie at distances 3.5 (zone), 5.5 (water) and 10 (ground). Returns
    // null on a miss, so a case can expect "nothing" like any other object.
    const Object* firstHit(std::uint32_t mask, bool triggers, float distance = 100.0f) {
        auto hit = s.physics.raycast({0, 10, 0}, {0, -1, 0}, distance, mask, triggers);
        return hit ? &hit->collider->object() : nullptr;
    }
};

TEST(QueryTest, RaycastTakesTheClosestHitThatTheMaskAndTriggerRuleAllow) {
    Stack st;
    struct Case {
        const char* name;
        std::uint32_t mask;
        bool triggers;
        float distance;
        const Object* expected;
    };
    // A reach of 5 ends at y = 5, just short of the water's top at 4.5. The zone is within that
    // reach, but triggers are off in that case, so the result is null.
    const Case cases[] = {
        {"triggers are skipped unless asked", Layers::everything, false, 100, &st.water},
        {"asked for triggers", Layers::everything, true, 100, &st.zone},
        {"the water layer masked out", Layers::everything & ~Layers::bit(Layers::water), false, 100,
         &st.ground},
        {"only the water layer", Layers::bit(Layers::water), true, 100, &st.water},
        {"nothing in reach", Layers::everything, false, 5.0f, nullptr},
        {"an empty mask", Layers::nothing, true, 100, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(st.firstHit(c.mask, c.triggers, c.distance), c.expected) << c.name;
    // Leaves distance, mask and triggers at their defaults, which pass over the zone and reach the
    // water box at 10 - 4.5 = 5.5.
    auto hit = st.s.physics.raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // The water box has a collider but no Rigidbody, so there is no body to name.
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST(QueryTest, TheDefaultMaskSkipsIgnoreRaycastAndARayStartingInsideMissesThatCollider) {
    Stack st;
    st.water.setLayer(Layers::ignoreRaycast);
    EXPECT_EQ(&st.s.physics.raycast({0, 10, 0}, {0, -1, 0})->collider->object(), &st.ground);
    // Starts at the centre of the zone, which spans y 5.5 to 6.5, with triggers on and every layer
    // allowed. Only the rule about starting inside can keep the zone from being the answer, so the
    // water box comes next.
    auto fromInside = st.s.physics.raycast({0, 6, 0}, {0, -1, 0}, 100, Layers::everything, true);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(&fromInside->collider->object(), &st.water);
}

TEST(QueryTest, ARayAlongATiltedBodysOwnDownMeasuresALongerDistance) {
    PhysicsScene s;
    s.ground();
    Object& hover = s.box("hover", {0, 2, 0}, {.useGravity = false, .isKinematic = true});
    hover.setLayer(Layers::ignoreRaycast); // its own box stays out of the way
    // A miss gives -1, which no expected distance can equal, so it fails the check instead of
    // dereferencing an empty result.
    auto downDistance = [&] {
        auto hit = s.physics.raycast(hover.transform().position(), -hover.transform().up(), 50);
        return hit ? hit->distance : -1.0f;
    };
    EXPECT_NEAR(downDistance(), 2.0f, 1e-3f);
    hover.transform().setRotation(math::euler(0, 0, 30)); // rolled by 30 degrees, not stepped yet
    // The height is still 2 m, but the ray now leans 30 degrees from the vertical: 2 / 0.866 is
    // about 2.31 m.
    EXPECT_NEAR(downDistance(), 2.0f / std::cos(30 * math::deg2Rad), 1e-3f);
}

TEST(QueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    PhysicsScene s;
    Object& target = s.box("target", {0, 0, 10}, {.useGravity = false});
    Object& pillar = s.object("pillar", {0, 0, 20});
    pillar.addComponent<BoxCollider>();
    s.step();
    // Casts afresh on each call, so every check below sees the transforms as they stand at that
    // moment.
    auto ahead = [&] { return s.physics.raycast({0, 0, 0}, {0, 0, 1}); };
    EXPECT_EQ(&ahead()->collider->object(), &target);
    // Five metres aside takes a box with a half width of 0.5 clear of the ray, leaving the pillar
    // behind it as the closest hit. No step runs in between.
    target.transform().setPosition({5, 0, 10});
    EXPECT_EQ(&ahead()->collider->object(), &pillar) << "the body moved out of the way this frame";
    // The near face is half a metre before the centre: 3 - 0.5 = 2.5.
    pillar.transform().setPosition({0, 0, 3});
    EXPECT_NEAR(ahead()->distance, 2.5f, 1e-3f) << "a static collider moved too";
    // A body the last step moved fast: its box must be where it is now, not where it was.
    target.transform().setPosition({0, 0, 10});
    pillar.transform().setPosition({0, 50, 0});
    target.getComponent<Rigidbody>()->setVelocity({0, 0, -100});
    s.step();
    // One step of 0.02 s at 100 m/s carries the box 2 m, from z = 10 to 8, so its near face is at
    // 7.5. A box left at the old pose would give 9.5.
    EXPECT_NEAR(ahead()->distance, 7.5f, 1e-2f);
    // A kinematic body's trigger moves with it before any step.
    Object& drone = s.box("drone", {-20, 0, 0}, {.isKinematic = true});
    Object& field = s.object("field", {-20, 0, 0}, &drone.transform());
    field.addComponent<SphereCollider>(SphereColliderDesc{.radius = 3, .isTrigger = true});
    // Out of the ray's path: the body still has its speed along z, but at x = 5 it can't cross the
    // line. The miss below then shows that the way is clear before the drone arrives.
    target.transform().setPosition({5, 0, 50});
    s.step();
    EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::everything, true));
    drone.transform().setPosition({0, 0, 6});
    auto hit = s.physics.raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::everything, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &field);
    // The sphere of radius 3 around z = 6 begins at z = 3, ahead of the drone's own box at 5.5, so
    // the trigger is what the ray meets first.
    EXPECT_NEAR(hit->distance, 3.0f, 1e-2f);
}

TEST(QueryTest, RaysHitEachColliderOfACompoundBodyAndNameTheBody) {
    PhysicsScene s;
    Object& car = s.object("car", {0, 0, 0});
    Object& front = s.object("front", {0, 0, 2}, &car.transform());
    front.addComponent<BoxCollider>();
    Object& back = s.object("back", {0, 0, -2}, &car.transform());
    back.addComponent<SphereCollider>();
    back.setLayer(Layers::water);
    // The body is added after the colliders of both children and still takes them in; the root has
    // no collider itself.
    auto& rb = car.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false});
    auto hitFront = s.physics.raycast({0, 5, 2}, {0, -1, 0});
    ASSERT_TRUE(hitFront);
    EXPECT_EQ(&hitFront->collider->object(), &front);
    EXPECT_EQ(hitFront->rigidbody, &rb);
    auto hitBack = s.physics.raycast({0, 5, -2}, {0, -1, 0});
    ASSERT_TRUE(hitBack);
    EXPECT_EQ(&hitBack->collider->object(), &back);
    // The back sphere is on the water layer and the scene has no ground, so with only the default
    // layer allowed the ray finds nothing.
    EXPECT_FALSE(s.physics.raycast({0, 5, -2}, {0, -1, 0}, 100, Layers::bit(Layers::defaultLayer)))
        << "the mask applies to each collider of the body";
}

TEST(QueryTest, RaysHitStaticMeshes) {
    PhysicsScene s;
    // A 10 m square floor of two triangles at y = 1.
    auto mesh = std::make_shared<CollisionMesh>(
        "floor", std::vector<Vec3>{{-5, 1, -5}, {5, 1, -5}, {5, 1, 5}, {-5, 1, 5}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    Object& floor = s.object("floor");
    floor.addComponent<MeshCollider>(MeshColliderDesc{.mesh = mesh});
    auto hit = s.physics.raycast({1, 5, 1}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    // Falls from y = 3 and comes to rest with its centre one radius above the floor: 1 + 0.5 =
    // 1.5. The 100 steps are 2 s, ample for a drop of 1.5 m.
    Object& ball = s.ball("ball", {2, 3, 2});
    s.step(100);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.03f) << "bodies rest on meshes";
    // A broken mesh is refused with a logged error and collides with nothing.
    auto broken = std::make_shared<CollisionMesh>("broken", std::vector<Vec3>{{0, 0, 0}},
                                                  std::vector<std::uint32_t>{0, 1, 2});
    // The indices reach 2 but there is one vertex, so the mesh ends up empty as soon as it is
    // built, before any collider uses it.
    EXPECT_TRUE(broken->empty());
    EXPECT_TRUE(Log::contains(LogLevel::Error, "collision mesh \"broken\" is empty"));
    s.object("bad").addComponent<MeshCollider>(MeshColliderDesc{.mesh = broken});
    s.step();
}

TEST(QueryTest, OverlapSphereFindsEachTouchingColliderOnce) {
    PhysicsScene s;
    s.ground();
    Object& nearBox = s.box("near", {1, 0.5f, 0});
    s.ball("far", {5, 0.5f, 0});
    Object& zone = s.trigger("zone", {-1, 0.5f, 0}, {1, 1, 1});
    nearBox.setLayer(Layers::water);
    // Sorted, so the checks don't depend on the order of the results. Names are not merged, so a
    // collider found twice would show up twice.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere spans x -1 to 1 and y -0.5 to 1.5: it dips into the ground and reaches the near
    // box at x = 0.5, while the far ball starts at 4.5. The zone overlaps too but is a trigger.
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0.5f, 0}, 1.0f)),
              (std::vector<std::string>{"ground", "near"}));
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0.5f, 0}, 1.0f, Layers::everything, true)),
              (std::vector<std::string>{"ground", "near", "zone"}));
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0.5f, 0}, 1.0f, Layers::bit(Layers::water))),
              (std::vector<std::string>{"near"}));
    EXPECT_TRUE(s.physics.overlapSphere({0, 10, 0}, 1.0f).empty());
    (void)zone;
}

TEST(QueryTest, BadQueryArgumentsFindNothing) {
    PhysicsScene s;
    s.ground();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each refused call differs from a valid query on the ground in one argument, so an empty
    // result comes from that argument and not from a lack of targets.
    EXPECT_FALSE(s.physics.raycast({0, 1, 0}, {0, 0, 0}));
    EXPECT_FALSE(s.physics.raycast({0, 1, 0}, {0, -1, 0}, -1.0f));
    EXPECT_FALSE(s.physics.raycast({nan, 1, 0}, {0, -1, 0}));
    EXPECT_TRUE(s.physics.overlapSphere({0, 0, 0}, nan).empty());
    EXPECT_TRUE(s.physics.raycast({0, 1, 0}, {0, -2, 0})) << "directions need not be unit length";
}

} // namespace
