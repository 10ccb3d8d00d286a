// A headless host with helpers to build physics scenes quickly, and a behaviour that writes
// down every contact callback it receives, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestHost.h"

namespace physicstest {

using namespace engine;

// One frame of 0.02 s is exactly one fixed step.
inline constexpr double kStep = 0.02;

// Writes "<who>:<callback>:<other object>" for each contact callback.
class ContactJournal : public Behaviour {
public:
    // Keeps a pointer to the caller's vector, so several journals can append to one list and their
    // lines interleave in the order the callbacks arrive.
    ContactJournal(std::vector<std::string>& lines, std::string who) : lines_(&lines), who_(std::move(who)) {}
    // Runs inside the callback, after its line is written. One hook serves enter, stay and exit,
    // so the last journal line is what tells them apart.
    std::function<void(ContactJournal&, Collider&)> onTrigger;
    std::function<void(ContactJournal&, Collision&)> onCollision;
    std::vector<Collision> collisions; // copies without contacts
    // Filled in step with collisions: entry i holds the points of collisions[i].
    std::vector<std::vector<ContactPoint>> contactCopies;

    void onTriggerEnter(Collider& other) override { note("triggerEnter", other, true); }
    void onTriggerStay(Collider& other) override { note("triggerStay", other, true); }
    void onTriggerExit(Collider& other) override { note("triggerExit", other, true); }
    void onCollisionEnter(Collision& c) override { noteCollision("collisionEnter", c); }
    void onCollisionStay(Collision& c) override { noteCollision("collisionStay", c); }
    void onCollisionExit(Collision& c) override { noteCollision("collisionExit", c); }

private:
    // The name is that of the collider's own object, so a part of a compound body appears under
    // the part's name, as in "volume:triggerEnter:left".
    void note(const char* what, Collider& other, bool trigger) {
        lines_->push_back(who_ + ":" + what + ":" + other.object().name());
        if (trigger && onTrigger) onTrigger(*this, other);
    }
    // Passes false so that onTrigger stays out of solid contacts. The points go into a vector of
    // their own and the kept copy's contacts are emptied, so later reads don't depend on what
    // c.contacts referred to. Both lists are filled before the hook runs, so it finds the current
    // event at their ends.
    void noteCollision(const char* what, Collision& c) {
        note(what, *c.collider, false);
        Collision copy = c;
        contactCopies.emplace_back(c.contacts.begin(), c.contacts.end());
        copy.contacts = {};
        collisions.push_back(copy);
        if (onCollision) onCollision(*this, c);
    }
    std::vector<std::string>* lines_;
    std::string who_;
};

class PhysicsScene {
public:
    testsupport::TestHost host;
    // Initialised from host, so host has to be declared above it.
    Physics& physics = host.service<Physics>();
    std::vector<std::string> journal;

    void step(int steps = 1) { host.advanceFrames(steps, kStep); }

    // The position is in world space even under a parent: a child placed at {-20, 0, 0} below a
    // parent at {-20, 0, 0} sits right on it, not 20 m further out.
    Object& object(const std::string& name, const Vec3& position = {}, Transform* parent = nullptr) {
        Object& o = host.createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    // A static box whose top face is at y = 0.
    Object& ground(float halfWidth = 50.0f) {
        Object& g = object("ground", {0, -0.5f, 0});
        g.addComponent<BoxCollider>(BoxColliderDesc{.size = {halfWidth * 2, 1, halfWidth * 2}});
        return g;
    }
    Object& box(const std::string& name, const Vec3& position, const RigidbodyDesc& body = {},
                const BoxColliderDesc& shape = {}) {
        Object& o = object(name, position);
        o.addComponent<BoxCollider>(shape);
        o.addComponent<Rigidbody>(body);
        return o;
    }
    Object& ball(const std::string& name, const Vec3& position, float radius = 0.5f,
                 const RigidbodyDesc& body = {}) {
        Object& o = object(name, position);
        o.addComponent<SphereCollider>(SphereColliderDesc{.radius = radius});
        o.addComponent<Rigidbody>(body);
        return o;
    }
    // Has no body of its own, so it is static until a test adds a Rigidbody.
    Object& trigger(const std::string& name, const Vec3& position, const Vec3& size) {
        Object& o = object(name, position);
        o.addComponent<BoxCollider>(BoxColliderDesc{.size = size, .isTrigger = true});
        return o;
    }
    // Every listener of a scene shares one journal, so tests can check the order between objects
    // as well as within one.
    ContactJournal& listen(Object& o, const std::string& who) {
        return o.addComponent<ContactJournal>(journal, who);
    }

    // Journal lines containing `fragment`.
    std::vector<std::string> lines(const std::string& fragment = "") const {
        std::vector<std::string> out;
        for (const auto& l : journal)
            if (l.find(fragment) != std::string::npos) out.push_back(l);
        return out;
    }
    // Matches anywhere in the line: "Enter" counts trigger and collision enters alike, and an
    // empty fragment counts every line.
    std::size_t count(const std::string& fragment) const { return lines(fragment).size(); }
};

} // namespace physicstest
