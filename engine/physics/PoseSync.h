// Keeps poses the same on both sides: transforms moved by game code move their Bullet objects
// (before a step and before a query), and each step writes the poses of awake dynamic bodies
// back to their transforms. One compare of the global transform stamp skips the search when
// nothing moved. Physics internals.
#pragma once

#include <cstdint>

namespace engine {

class ActorRegistry;
class PhysicsActor;

class PoseSync {
public:
    explicit PoseSync(ActorRegistry& registry) : registry_(registry) {}

    // Before a step: layers, moved transforms, pending moves, velocities entering the step.
    // Returns how many actors will be awake in the step (sleepless ones included).
    int beforeStep();
    // After a step: awake bodies' poses to their transforms, and moved kinematic bodies'.
    void afterStep();
    // Before a query: moved transforms, and boxes of bodies the last step moved.
    void beforeQuery();
    // The next sync looks at every transform (after a scene change, say).
    void invalidate() {
        syncedStamp_ = 0;
        layerChanges_ = ~std::uint64_t{0};
    }

private:
    void syncMoved();
    void syncActor(PhysicsActor& actor);
    void place(PhysicsActor& actor);
    // Puts a body's sensor where the body is; with `updateBox`, for queries before the next step.
    void followBody(PhysicsActor& body, bool updateBox);
    void pollLayers();
    void writeBack(PhysicsActor& body, bool& onlyOurs);

    ActorRegistry& registry_;
    std::uint64_t syncedStamp_ = 0;
    std::uint64_t layerChanges_ = ~std::uint64_t{0};
    bool boxesStale_ = false;
};

} // namespace engine
