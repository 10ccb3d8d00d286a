// The chase camera behind the toy car: where it stands, how it eases after the car, and walls.
#include "engine/physics/Physics.h"
#include "kits/vehicles/ChaseCamera.h"
#include "tests/kits/vehicles/CarWorld.h"

using cartest::CarWorld;
using engine::Vec3;

namespace {

class ChaseWorld : public CarWorld {
protected:
    kits::vehicles::ChaseCamera& camera() {
        engine::Object& o = host.createObject("Main Camera");
        cam = &o.addComponent<kits::vehicles::ChaseCamera>();
        cam->target = car->ref();
        return *cam;
    }
    Vec3 at() const { return cam->transform().position(); }
    kits::vehicles::ChaseCamera* cam = nullptr;
};

} // namespace

TEST_F(ChaseWorld, StandsBehindAndAboveLookingAtTheCar) {
    placeCar();
    camera();
    host.advanceFrames(2);
    EXPECT_NEAR(at().z, position().z - cam->distance, 0.05f);
    EXPECT_NEAR(at().y, position().y + cam->height, 0.05f);
    const Vec3 toCar = glm::normalize(position() + Vec3{0, cam->lookHeight, 0} - at());
    EXPECT_GT(glm::dot(cam->transform().forward(), toCar), 0.999f);
}

TEST_F(ChaseWorld, EasesAfterASuddenTurnInsteadOfJumping) {
    placeCar();
    camera();
    host.advanceFrames(2);
    const Vec3 before = at();
    // The car spun round on the spot: the camera swings round over several frames.
    car->transform().setRotation(engine::math::euler({0, 90, 0}));
    host.advanceFrames(1);
    EXPECT_LT(glm::length(at() - before), 0.5f);
    host.advanceSeconds(2);
    EXPECT_NEAR(at().x, position().x - cam->distance, 0.1f) << "behind the car's new heading";
}

TEST_F(ChaseWorld, KeepsOnTheCarsSideOfAWall) {
    placeCar();
    // A wall 1.2 m behind the car, between it and where the camera wants to be.
    engine::Object& wall = host.createObject("Wall");
    engine::BoxColliderDesc w;
    w.size = {6, 4, 0.2f};
    wall.addComponent<engine::BoxCollider>(w);
    wall.transform().setPosition({0, 1, position().z - 1.2f});
    camera();
    for (int i = 0; i < 60; ++i) {
        host.advanceFrames(1);
        ASSERT_GT(at().z, position().z - 1.1f) << "frame " << i << ": never behind the wall";
    }
    const Vec3 pivot = position() + Vec3{0, cam->lookHeight, 0};
    auto& physics = host.service<engine::Physics>();
    EXPECT_FALSE(physics.raycast(pivot, at() - pivot, glm::length(at() - pivot)).has_value())
        << "a clear view of the car";

    // The wall goes: the camera backs out to its usual distance again.
    host.destroy(wall);
    host.advanceSeconds(2);
    EXPECT_NEAR(at().z, position().z - cam->distance, 0.05f);
}
