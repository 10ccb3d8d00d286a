// Our physics step and ray cast against raw Bullet doing the same work, in one process.
//
// Step: the engine's whole fixed step (pose sync, world step, pose write-back, contact diff and
// callbacks to one counting behaviour) against stepSimulation on a raw Bullet world holding the
// same bodies, for 10, 100 and 1000 boxes (kept awake, or resting asleep) with 10 and 100
// trigger volumes. Ray: Physics::raycast against rayTest with Bullet's closest-hit callback on
// the very same world. The machine's speed drifts, so engine and raw samples alternate and the
// table reports the ratio of their medians.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
// The benchmark counts awake bodies in the Bullet world itself.
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float dt = 0.02f;
constexpr float spacing = 1.2f;

struct Counter : Behaviour {
    long calls = 0;
    void onCollisionEnter(Collision&) override { ++calls; }
    void onCollisionStay(Collision&) override { ++calls; }
    void onCollisionExit(Collision&) override { ++calls; }
    void onTriggerEnter(Collider&) override { ++calls; }
    void onTriggerStay(Collider&) override { ++calls; }
    void onTriggerExit(Collider&) override { ++calls; }
};

// Where the boxes stand: a square grid on the ground, a box every `spacing` metres.
Vec3 boxPosition(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    return {(i % side - side / 2) * spacing, 0.5f, (i / side - side / 2) * spacing};
}
// The trigger volumes spread over the same grid, each over a few boxes.
Vec3 triggerPosition(int i, int triggers, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float extent = side * spacing;
    const int per = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(triggers))));
    return {(i % per + 0.5f) * extent / per - extent / 2, 1.0f, (i / per + 0.5f) * extent / per - extent / 2};
}
const Vec3 triggerSize{2.0f, 2.0f, 2.0f};
const float groundHalf = 200.0f;

struct EngineWorld {
    Host host;
    Physics& physics = host.service<Physics>();
    Counter* counter = nullptr;
    std::vector<Rigidbody*> bodies;

    EngineWorld(int n, int triggers, bool awake) {
        Object& ground = host.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(BoxColliderDesc{.size = {groundHalf * 2, 1, groundHalf * 2}});
        counter = &ground.addComponent<Counter>();
        for (int i = 0; i < triggers; ++i) {
            Object& t = host.createObject("trigger");
            t.transform().setPosition(triggerPosition(i, triggers, n));
            t.addComponent<BoxCollider>(BoxColliderDesc{.size = triggerSize, .isTrigger = true});
        }
        for (int i = 0; i < n; ++i) {
            Object& o = host.createObject("box");
            o.transform().setPosition(boxPosition(i, n));
            o.addComponent<BoxCollider>();
            bodies.push_back(
                &o.addComponent<Rigidbody>(RigidbodyDesc{.sleepThreshold = awake ? 0.0f : 0.1f}));
        }
    }
    void step() { physics.fixedStep(host, dt); }
};

// The same bodies in a Bullet world set up the way ours is, with no engine in between.
struct RawWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(groundHalf, 0.5f, groundHalf)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape triggerShape{btVector3(triggerSize.x, triggerSize.y, triggerSize.z) * 0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    RawWorld(int n, int triggers, bool awake) {
        PhysicsWorld::installCallbacks();
        PhysicsWorld::tune(world);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Our surfaces average their friction (0.6 each); Bullet multiplies: the same 0.6 overall.
        const btScalar friction = std::sqrt(btScalar(0.6));
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->setFriction(friction);
        ground->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(ground));
        for (int i = 0; i < triggers; ++i) {
            auto t = std::make_unique<btCollisionObject>();
            t->setCollisionShape(&triggerShape);
            const Vec3 p = triggerPosition(i, triggers, n);
            t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            t->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(t.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(t));
        }
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const Vec3 p = boxPosition(i, n);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setFriction(friction);
            // What our default angular drag of 0.05 becomes at this step length.
            body->setDamping(0, btScalar(1.0 - std::pow(1.0 / (1.0 + 0.05 * dt), 1.0 / dt)));
            const btScalar sleep = awake ? 0 : btScalar(0.1);
            body->setSleepingThresholds(sleep, sleep);
            world.addRigidBody(body.get());
            objects.push_back(std::move(body));
        }
    }
    void step() { world.stepSimulation(dt, 0); }
};

// Bullet's closest-hit callback skipping trigger volumes, as a game on raw Bullet would.
struct SolidRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse() &&
               ClosestRayResultCallback::needsCollision(proxy);
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Alternates engine and raw samples (each `batch` calls, order flipped every sample) for
// about `seconds`, and returns the medians in microseconds per call.
template <class E, class R>
void alternate(E&& engine, R&& raw, int batch, double seconds, double& e, double& r) {
    std::vector<double> es, rs;
    const auto start = Clock::now();
    auto time = [batch](auto& f) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            f();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / batch;
    };
    for (int sample = 0; std::chrono::duration<double>(Clock::now() - start).count() < seconds || sample < 20;
         ++sample) {
        if (sample % 2 == 0) {
            es.push_back(time(engine));
            rs.push_back(time(raw));
        } else {
            rs.push_back(time(raw));
            es.push_back(time(engine));
        }
    }
    e = median(es);
    r = median(rs);
}

int countAwake(const btDiscreteDynamicsWorld& world) {
    int awake = 0;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = world.getCollisionObjectArray()[i];
        if (!o->isStaticOrKinematicObject() && o->isActive()) ++awake;
    }
    return awake;
}

void stepCase(int n, int triggers, bool awake) {
    EngineWorld ours(n, triggers, awake);
    RawWorld raw(n, triggers, awake);
    // Let them settle (and, resting, fall asleep): 6 s of game time.
    for (int i = 0; i < 300; ++i) {
        ours.step();
        raw.step();
    }
    const int batch = n >= 1000 ? 1 : (n >= 100 ? 4 : 32);
    const double seconds = n >= 1000 ? 6.0 : 3.0;
    double e = 0, r = 0;
    alternate([&] { ours.step(); }, [&] { raw.step(); }, batch, seconds, e, r);
    std::printf(
        "step  %5d bodies %-6s %4d triggers | engine %9.2f us | raw %9.2f us | ratio %5.3f | awake %d/%d, "
        "callbacks %ld\n",
        n, awake ? "awake" : "asleep", triggers, e, r, e / r, countAwake(PhysicsInternals::world(ours.physics).world()),
        countAwake(raw.world), ours.counter->calls);
    std::fflush(stdout);
}

void rayCase(int n) {
    EngineWorld ours(n, 10, false);
    for (int i = 0; i < 300; ++i)
        ours.step();
    btDiscreteDynamicsWorld& world = PhysicsInternals::world(ours.physics).world();
    // Rays from high above the grid, slanting down across it, 300 m long: most hit a box.
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 64; ++i) {
        const Vec3 target = boxPosition((i * 37) % n, n);
        const Vec3 origin =
            target + Vec3{static_cast<float>(i % 7) - 3.0f, 30.0f, static_cast<float>(i % 5) - 2.0f};
        rays.emplace_back(origin, glm::normalize(target - origin));
    }
    long hitsOurs = 0, hitsRaw = 0;
    std::size_t next = 0, nextRaw = 0;
    double e = 0, r = 0;
    alternate(
        [&] {
            const auto& [o, d] = rays[next++ % rays.size()];
            if (ours.physics.raycast(o, d, 300.0f, Layers::everything)) ++hitsOurs;
        },
        [&] {
            const auto& [o, d] = rays[nextRaw++ % rays.size()];
            const btVector3 from(o.x, o.y, o.z);
            const btVector3 to = from + btVector3(d.x, d.y, d.z) * 300.0f;
            SolidRayCallback cb(from, to);
            world.rayTest(from, to, cb);
            if (cb.hasHit()) ++hitsRaw;
        },
        256, 4.0, e, r);
    std::printf("ray   %5d bodies                     | engine %9.3f us | raw %9.3f us | ratio %5.3f | hits "
                "%ld/%ld\n",
                n, e, r, e / r, hitsOurs, hitsRaw);
    std::fflush(stdout);
}

} // namespace

// With an argument, runs only the cases whose label contains it ("step 1000 awake 100", "ray").
int main(int argc, char** argv) {
    Log::setEcho(false);
    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&](const std::string& label) { return label.find(only) != std::string::npos; };
    std::printf("Physics: engine fixed step and ray cast over raw Bullet (medians of alternating samples)\n");
    for (int n : {10, 100, 1000})
        for (bool awake : {true, false})
            for (int triggers : {10, 100})
                if (wanted("step " + std::to_string(n) + (awake ? " awake " : " asleep ") +
                           std::to_string(triggers)))
                    stepCase(n, triggers, awake);
    for (int n : {100, 1000})
        if (wanted("ray " + std::to_string(n))) rayCase(n);
    return 0;
}
