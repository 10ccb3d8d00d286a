// After each step: reads the touching collider pairs off Bullet's contact manifolds, compares
// them with the previous step's (flat arrays sorted by pair key) and calls onTriggerEnter/
// Stay/Exit or onCollisionEnter/Stay/Exit on the behaviours of both colliders' objects and of
// their bodies' objects. Pairs whose collider left (destroyed, deactivated, disabled) end
// without callbacks, and a collider on its way out takes part in no later callback. Physics
// internals.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

class ActorRegistry;
class Behaviour;
class Collider;
class Object;
struct Collision;

class ContactTracker {
public:
    // Forgets every pair (no callbacks).
    void clear();
    // `mayHaveChanged` is false when nothing moved since the last call (every body asleep, no
    // structural change): the pairs are then the same and none is awake, so there is no work.
    void update(btCollisionDispatcher& dispatcher, const ActorRegistry& registry, bool mayHaveChanged);
    std::size_t pairCount() const { return previous_.size(); }

private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Entry {
        std::uint64_t key;
        const btPersistentManifold* manifold;
        std::uint32_t lowId, highId;
        bool lowIsBody0;
        bool trigger;
        bool awake;
    };
    struct Pair {
        std::uint64_t key;
        bool trigger;
    };
    struct Event {
        Kind kind;
        bool trigger;
        bool awake;
        std::uint32_t lowId, highId;
        std::uint32_t first, count;               // entries, through order_
        std::uint32_t contactFirst, contactCount; // low side's view; the high side's follows
    };

    void gather(btCollisionDispatcher& dispatcher);
    void emit(std::uint32_t idBody0, std::uint32_t idBody1, const btPersistentManifold* m, bool trigger,
              bool awake);
    // Fills order_ with the entries sorted by pair key.
    void sortEntries();
    void diff();
    void addEvent(Kind kind, bool trigger, std::uint32_t lowId, std::uint32_t highId, std::uint32_t first,
                  std::uint32_t count);
    bool prepare(Event& e, const ActorRegistry& registry);
    void copyContacts(Event& e, Collider& low, Collider& high, const ActorRegistry& registry);
    void dispatch(const ActorRegistry& registry);
    void deliver(const Event& e, const Ref<Collider>& self, const Ref<Collider>& other, bool selfIsLow);

    std::vector<Entry> entries_;
    std::vector<std::uint64_t> lastKeys_;
    std::vector<std::uint32_t> order_;
    std::vector<Pair> previous_, next_;
    std::vector<Event> events_;
    std::vector<ContactPoint> contacts_;
};

} // namespace engine
