/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks through a fixed pipeline.
 * update lists the touching pairs, sorts them by key, merges them with the sorted pairs of the
 * previous run into events, filters those events while copying their contact points, and then
 * calls the behaviours. The stages share member arrays: an event refers to its entries through
 * order_, and previous_ carries the pairs into the next run. Manifolds are read only before the
 * first callback; delivery works from collider ids and copied points.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <numeric>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/ActorRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The lower id fills the upper 32 bits, so a pair has one key whichever body Bullet lists first,
// and sorting goes by low id, then high id. Ids 3 and 7 give 0x0000000300000007; diff gets them
// back by shifting and truncating.
std::uint64_t pairKey(std::uint32_t low, std::uint32_t high) {
    return (std::uint64_t{low} << 32) | high;
}

// Triggers count real overlap only; Bullet also keeps points a little apart.
bool overlaps(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

// Still there, and not on its way out: a collider that is being destroyed or was deactivated
// takes part in no more callbacks.
bool eligible(const Collider& c) {
    return c.isActiveAndEnabled() && !c.destroyPending() && !c.object().destroyPending();
}

// Null when the body sits on the collider's own object, so deliver does not call that object's
// behaviours twice for one event.
Object* bodyObjectOf(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb && &rb->object() != &c.object() ? &rb->object() : nullptr;
}

// True for one active behaviour of whatever kind; it does not look at which callbacks that
// behaviour implements.
bool listens(const Object* o) {
    if (!o) return false;
    for (const auto& c : o->components())
        if (c->isBehaviour() && c->isActiveAndEnabled()) return true;
    return false;
}

} // namespace

// lastKeys_ and order_ must be emptied together, because sortEntries reuses order_ whenever the
// keys match lastKeys_. With previous_ empty, pairs still touching at the next diff are reported
// as Enter again.
void ContactTracker::clear() {
    previous_.clear();
    lastKeys_.clear();
    entries_.clear();
    order_.clear();
}

void ContactTracker::emit(std::uint32_t id0, std::uint32_t id1, const btPersistentManifold* m, bool trigger,
                          bool awake) {
    // The body order is kept beside the sorted ids because Bullet's normals and child indices are
    // relative to body 0 and body 1, and copyContacts has to map them back.
    const bool lowIsBody0 = id0 < id1;
    const std::uint32_t low = lowIsBody0 ? id0 : id1;
    const std::uint32_t high = lowIsBody0 ? id1 : id0;
    entries_.push_back({pairKey(low, high), m, low, high, lowIsBody0, trigger, awake});
}

void ContactTracker::gather(btCollisionDispatcher& dispatcher) {
    entries_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, so one without points is a
        // near miss and not a contact.
        if (points == 0) continue;
        const PhysicsActor* a = PhysicsActor::of(m->getBody0());
        const PhysicsActor* b = PhysicsActor::of(m->getBody1());
        if (!a || !b || a->parts.empty() || b->parts.empty()) continue;
        // One side without response is enough to make the whole pair a trigger pair.
        const bool trigger = a->noResponse || b->noResponse;
        // One active body keeps the pair awake, so a sleeping body still gets stay calls from a
        // moving one that touches it.
        const bool awake = m->getBody0()->isActive() || m->getBody1()->isActive();
        if (!a->compound && !b->compound) {
            if (trigger && !overlaps(*m)) continue;
            emit(a->parts[0].colliderId, b->parts[0].colliderId, m, trigger, awake);
            continue;
        }
        // Compound shapes name their child in each point.
        std::uint64_t lastKey = 0;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Tested point by point here, since points of one manifold can belong to different
            // child colliders: one child may overlap while its neighbour is merely close.
            if (trigger && pt.getDistance() > 0) continue;
            const ActorPart* pa = a->part(pt.m_index0);
            const ActorPart* pb = b->part(pt.m_index1);
            if (!pa || !pb || !pa->collider || !pb->collider) continue;
            const std::uint64_t key = pa->colliderId < pb->colliderId
                                          ? pairKey(pa->colliderId, pb->colliderId)
                                          : pairKey(pb->colliderId, pa->colliderId);
            if (key == lastKey) continue;
            lastKey = key;
            emit(pa->colliderId, pb->colliderId, m, trigger, awake);
        }
    }
}

void ContactTracker::sortEntries() {
    // Manifolds keep their order from step to step, so the same keys in the same order mean
    // the same set of pairs and the same sort: the common case costs one compare per pair.
    bool same = entries_.size() == lastKeys_.size();
    for (std::size_t i = 0; same && i < entries_.size(); ++i)
        same = entries_[i].key == lastKeys_[i];
    // order_ holds indices and not entries, so the old permutation fits the new entries as it
    // stands. Keys 9, 4, 6 give order_ 1, 2, 0, and the same three keys in the next step keep it.
    if (same) return;
    lastKeys_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        lastKeys_[i] = entries_[i].key;
    order_.resize(entries_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    // std::sort is not stable; breaking ties by index keeps entries of one pair in manifold order,
    // and so their contact points too.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t x, std::uint32_t y) {
        return entries_[x].key != entries_[y].key ? entries_[x].key < entries_[y].key : x < y;
    });
}

void ContactTracker::addEvent(Kind kind, bool trigger, std::uint32_t lowId, std::uint32_t highId,
                              std::uint32_t first, std::uint32_t count) {
    // A pair may span several entries, and one awake entry is enough. An Exit has a count of 0 and
    // stays not awake, which does no harm because prepare checks the flag for Stay alone.
    bool awake = false;
    for (std::uint32_t i = first; i < first + count; ++i)
        awake = awake || entries_[order_[i]].awake;
    events_.push_back({kind, trigger, awake, lowId, highId, first, count, 0, 0});
}

// Merges two lists sorted by key in a single pass. With previous keys 1, 2, 4 and current keys 2,
// 3, 4 it yields Exit 1, Stay 2, Enter 3, Stay 4. next_ is filled in ascending order, which keeps
// previous_ sorted for the following run.
void ContactTracker::diff() {
    next_.clear();
    std::size_t j = 0;
    const std::uint32_t n = static_cast<std::uint32_t>(order_.size());
    for (std::uint32_t i = 0; i < n;) {
        const Entry& e = entries_[order_[i]];
        // Entries with equal keys lie next to each other in order_; the run from i to end becomes
        // one event.
        std::uint32_t end = i + 1;
        while (end < n && entries_[order_[end]].key == e.key)
            ++end;
        // Previous keys below the current one can no longer turn up, so those pairs have ended.
        // They have no entry now, and their ids come out of the key.
        while (j < previous_.size() && previous_[j].key < e.key) {
            const Pair& gone = previous_[j++];
            addEvent(Kind::Exit, gone.trigger, static_cast<std::uint32_t>(gone.key >> 32),
                     static_cast<std::uint32_t>(gone.key), 0, 0);
        }
        if (j < previous_.size() && previous_[j].key == e.key) {
            if (previous_[j].trigger == e.trigger) {
                addEvent(Kind::Stay, e.trigger, e.lowId, e.highId, i, end - i);
            } else { // a collider switched between trigger and solid
                // Exit goes out with the old trigger flag and Enter with the new one, so a
                // behaviour sees the end of the kind of contact it saw begin.
                addEvent(Kind::Exit, previous_[j].trigger, e.lowId, e.highId, 0, 0);
                addEvent(Kind::Enter, e.trigger, e.lowId, e.highId, i, end - i);
            }
            ++j;
        } else {
            addEvent(Kind::Enter, e.trigger, e.lowId, e.highId, i, end - i);
        }
        next_.push_back({e.key, e.trigger});
        i = end;
    }
    // Whatever remains lies beyond the last current key. When nothing touches any more, this loop
    // alone ends the pairs.
    for (; j < previous_.size(); ++j)
        addEvent(Kind::Exit, previous_[j].trigger, static_cast<std::uint32_t>(previous_[j].key >> 32),
                 static_cast<std::uint32_t>(previous_[j].key), 0, 0);
    previous_.swap(next_);
}

void ContactTracker::update(btCollisionDispatcher& dispatcher, const ActorRegistry& registry,
                            bool mayHaveChanged) {
    if (!mayHaveChanged) return;
    gather(dispatcher);
    sortEntries();
    events_.clear();
    diff();
    contacts_.clear();
    // Every event is prepared before the first callback runs. By then contacts_ has stopped
    // growing, so the spans deliver takes into it stay valid, and the manifolds are no longer
    // needed.
    std::erase_if(events_, [&](Event& e) { return !prepare(e, registry); });
    dispatch(registry);
}

// Returns false to drop an event. A dropped event changes nothing in previous_, so a sleeping pair
// is still tracked and gets its Exit later.
bool ContactTracker::prepare(Event& e, const ActorRegistry& registry) {
    if (e.kind == Kind::Stay && !e.awake) return false; // sleeping pairs get no stay calls
    Collider* low = registry.collider(e.lowId);
    Collider* high = registry.collider(e.highId);
    if (!low || !high || !eligible(*low) || !eligible(*high)) return false;
    // One listener among the four possible objects keeps the event; without any, the cost of
    // copying points is saved.
    if (!listens(&low->object()) && !listens(bodyObjectOf(*low)) && !listens(&high->object()) &&
        !listens(bodyObjectOf(*high)))
        return false;
    // Trigger callbacks receive just the other collider, and an Exit has no entries left to read
    // points from.
    if (!e.trigger && e.kind != Kind::Exit) copyContacts(e, *low, *high, registry);
    return true;
}

void ContactTracker::copyContacts(Event& e, Collider& low, Collider& high, const ActorRegistry&) {
    // Copied now: a callback may change the world and with it the manifolds.
    e.contactFirst = static_cast<std::uint32_t>(contacts_.size());
    for (std::uint32_t i = e.first; i < e.first + e.count; ++i) {
        const Entry& entry = entries_[order_[i]];
        const btPersistentManifold& m = *entry.manifold;
        const PhysicsActor* a = PhysicsActor::of(m.getBody0());
        const PhysicsActor* b = PhysicsActor::of(m.getBody1());
        const bool compound = a->compound || b->compound;
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& pt = m.getContactPoint(p);
            if (compound) {
                const ActorPart* pa = a->part(pt.m_index0);
                const ActorPart* pb = b->part(pt.m_index1);
                if (!pa || !pb) continue;
                // The ids are put back into body order before comparing. With low 3, high 8 and
                // body 0 holding 8, want0 is 8 and want1 is 3; points of other child pairs in the
                // manifold are skipped.
                const std::uint32_t want0 = entry.lowIsBody0 ? entry.lowId : entry.highId;
                const std::uint32_t want1 = entry.lowIsBody0 ? entry.highId : entry.lowId;
                if (pa->colliderId != want0 || pb->colliderId != want1) continue;
            }
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 n = bullet::toVec3(pt.m_normalWorldOnB);
            ContactPoint c;
            c.point = bullet::toVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            // ContactPoint wants the normal pointing towards its own side. These points are the
            // low side's view, so Bullet's normal fits when low is body 0 and is flipped
            // otherwise.
            c.normal = entry.lowIsBody0 ? n : -n;
            c.separation = pt.getDistance();
            c.impulse = pt.getAppliedImpulse();
            c.thisCollider = &low;
            c.otherCollider = &high;
            contacts_.push_back(c);
        }
    }
    // Must be taken before the mirrored copies are appended, because it counts one side's points.
    e.contactCount = static_cast<std::uint32_t>(contacts_.size()) - e.contactFirst;
    for (std::uint32_t i = 0; i < e.contactCount; ++i) {
        // Copied by value, since push_back may reallocate contacts_ and the low side's original
        // must stay unflipped.
        ContactPoint c = contacts_[e.contactFirst + i];
        c.normal = -c.normal;
        std::swap(c.thisCollider, c.otherCollider);
        contacts_.push_back(c);
    }
}

// Tells one side of the pair; dispatch calls it once for each side with the roles swapped.
void ContactTracker::deliver(const Event& e, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef,
                             bool selfIsLow) {
    Collider& self = *selfRef;
    Collider& other = *otherRef;
    Collision collision;
    if (!e.trigger) {
        collision.collider = &other;
        collision.object = &other.object();
        collision.rigidbody = other.attachedRigidbody();
        // Velocity of the other collider as seen from this one, so the two sides receive opposite
        // vectors.
        collision.relativeVelocity = ActorRegistry::velocityOf(other) - ActorRegistry::velocityOf(self);
        if (e.kind != Kind::Exit) {
            // The high side's block follows the low side's. With contactFirst 10 and contactCount
            // 3, low reads 10 to 12 and high reads 13 to 15.
            collision.contacts = std::span<const ContactPoint>(
                contacts_.data() + e.contactFirst + (selfIsLow ? 0 : e.contactCount), e.contactCount);
            for (const ContactPoint& c : collision.contacts)
                collision.impulse += c.normal * c.impulse;
        }
    }
    Object* targets[] = {&self.object(), bodyObjectOf(self)};
    for (Object* o : targets) {
        // Destroyed outside a frame by an earlier callback: gone at once.
        if (!o || !selfRef || !otherRef) continue;
        // Behaviours added by a callback are called too; the list may grow while we walk it.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (!c->isBehaviour() || !c->isActiveAndEnabled() || c->destroyPending()) continue;
            auto& b = static_cast<Behaviour&>(*c);
            if (e.trigger) {
                if (e.kind == Kind::Enter)
                    b.onTriggerEnter(other);
                else if (e.kind == Kind::Stay)
                    b.onTriggerStay(other);
                else
                    b.onTriggerExit(other);
            } else {
                if (e.kind == Kind::Enter)
                    b.onCollisionEnter(collision);
                else if (e.kind == Kind::Stay)
                    b.onCollisionStay(collision);
                else
                    b.onCollisionExit(collision);
            }
            // A callback may have destroyed either collider, and both the next callback's
            // arguments and the walk over this object depend on them.
            if (!selfRef || !otherRef) return;
        }
    }
}

void ContactTracker::dispatch(const ActorRegistry& registry) {
    for (const Event& e : events_) {
        // A side destroyed or deactivated by an earlier callback takes part in nothing more;
        // the event already under way reaches both sides (the coin that removes itself when
        // picked up is still heard by the one picking it up).
        Collider* low = registry.collider(e.lowId);
        // Ids are looked up again although prepare did so already, because callbacks of earlier
        // events may have removed or deactivated a collider since.
        Collider* high = registry.collider(e.highId);
        if (!low || !high || !eligible(*low) || !eligible(*high)) continue;
        const Ref<Collider> lowRef(low), highRef(high);
        deliver(e, lowRef, highRef, true);
        if (lowRef && highRef) deliver(e, highRef, lowRef, false);
    }
}

} // namespace engine
