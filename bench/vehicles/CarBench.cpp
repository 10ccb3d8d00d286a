// The toy car's physics step against a raw btRaycastVehicle on the same chassis, in one process.
//
// Engine: a host with flat ground and the toy car, driving (gas and a little steering through
// the external input), one fixed step per sample: the car controller's fixedUpdate, the wheel
// set inside the world step, pose sync and contacts. Raw: a Bullet world with the same ground
// box, the same compound chassis (mass, centre of mass, inertia) and four wheels tuned alike,
// stepped with the same engine force and steering. Samples alternate so drift in the machine's
// speed hits both; the ratio of medians is printed (target <= 1.25).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/vehicles/CarController.h"
#include "kits/vehicles/ToyCarBuilder.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr float dt = 0.02f;
constexpr int stepsPerSample = 50;

struct EngineCar {
    engine::Host host;
    kits::vehicles::CarController* car = nullptr;
    EngineCar() {
        engine::Object& ground = host.createObject("Ground");
        engine::BoxColliderDesc g;
        g.size = {400, 1, 400};
        g.centre = {0, -0.5f, 0};
        ground.addComponent<engine::BoxCollider>(g);
        kits::vehicles::ToyCarParams p;
        p.position = {0, 0.25f, -150};
        car = kits::vehicles::buildToyCar(host, p).getComponent<kits::vehicles::CarController>();
        car->setExternalControl(true);
        car->setExternalInput({0.6f, 0, 0.1f, false});
        host.runFrame(0.02);
    }
    void step() {
        for (int i = 0; i < stepsPerSample; ++i) host.runFrame(dt);
    }
};

struct RawCar {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(200, 0.5f, 200)};
    btRigidBody ground{0, nullptr, &groundShape};
    btBoxShape bodyShape{btVector3(0.2f, 0.08f, 0.35f)};
    btBoxShape cabinShape{btVector3(0.156f, 0.06f, 0.168f)};
    btCompoundShape chassisShape;
    std::unique_ptr<btRigidBody> chassis;
    btDefaultVehicleRaycaster raycaster{&world};
    std::unique_ptr<btRaycastVehicle> vehicle;
    kits::vehicles::ToyCarParams p;

    RawCar() {
        engine::PhysicsWorld::tune(world);
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(&ground);
        // Shapes around the centre of mass, as the engine builds them.
        const btVector3 com(p.centreOfMass.x, p.centreOfMass.y, p.centreOfMass.z);
        chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), -com), &bodyShape);
        chassisShape.addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.08f + 0.048f, -0.056f) - com), &cabinShape);
        btVector3 inertia;
        chassisShape.calculateLocalInertia(p.mass, inertia);
        chassis = std::make_unique<btRigidBody>(p.mass, nullptr, &chassisShape, inertia);
        chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, -150) + com));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(vehicle.get());
        for (float x : {-1.0f, 1.0f})
            for (float z : {1.0f, -1.0f}) {
                const btVector3 at(x * p.track * 0.5f, p.suspensionTop, z * p.wheelBase * 0.5f);
                btWheelInfo& w = vehicle->addWheel(at - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), p.suspensionRest,
                                                   p.wheelRadius, tuning, z > 0);
                w.m_suspensionStiffness = p.wheels.suspensionStiffness;
                w.m_wheelsDampingCompression = p.wheels.dampingCompression;
                w.m_wheelsDampingRelaxation = p.wheels.dampingRelaxation;
                w.m_maxSuspensionTravelCm = p.wheels.maxSuspensionTravel * 100;
                w.m_frictionSlip = p.wheels.frictionSlip;
                w.m_rollInfluence = p.wheels.rollInfluence;
                w.m_maxSuspensionForce = p.mass * 9.81f * 50;
            }
        step();
    }
    void step() {
        for (int i = 0; i < stepsPerSample; ++i) {
            for (int w = 0; w < 4; ++w) {
                vehicle->applyEngineForce(0.6f * p.tuning.driveAcceleration * p.mass / 4, w);
                vehicle->setSteeringValue(w < 2 ? 0.05f : 0.0f, w);
            }
            world.stepSimulation(dt, 0);
        }
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double timeIt(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / stepsPerSample;
}

} // namespace

int main() {
    engine::Log::setEcho(false);
    std::vector<double> ours, raw;
    // Fresh cars every round, so both drive the same stretch of ground from the same start.
    for (int round = 0; round < 20; ++round) {
        EngineCar e;
        RawCar r;
        for (int s = 0; s < 5; ++s) {
            ours.push_back(timeIt([&] { e.step(); }));
            raw.push_back(timeIt([&] { r.step(); }));
        }
    }
    const double a = median(ours), b = median(raw);
    std::printf("toy car physics step: engine %.2f us, raw btRaycastVehicle %.2f us, ratio %.3f (target <= 1.25)\n",
                a, b, a / b);
    return 0;
}
