// The host's object store: creating and copying objects, builds and the awake that follows them,
// the tag index, finding, and destruction.
#include "engine/core/Host.h"

#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
namespace {
constexpr std::string_view untagged = "Untagged";
} // namespace

// The serial grows with each creation, so comparing serials gives creation order; tagChanged sorts
// by it.
Object& Host::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name), nextSerial_++);
    Object& o = *owned;
    // Taken before the push, so it is the slot the object is about to fill. destroyNow clears the
    // slot by this index and compactBehaviours renumbers it.
    o.storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) o.transform().setParent(parent, false);
    return o;
}

// While the build runs, new components queue in pendingAwake_, so callbacks start only once the
// whole tree stands. A prefab instantiated inside another's build only raises the depth from 1 to
// 2 and back; its components wake with the outer batch.
Object& Host::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    beginBuild();
    Object& root = createObject(prefab.name);
    if (parent) root.transform().setParent(parent, false);
    // Placement precedes the build, so the build function already finds the root where it will
    // stand.
    root.transform().setPositionAndRotation(position, rotation);
    if (prefab.build) prefab.build(root);
    endBuild();
    return root;
}

void Host::beginBuild() { ++buildDepth_; }

// Only the outermost end wakes the batch. An end without a begin leaves the depth at 0 and does
// nothing.
void Host::endBuild() {
    if (buildDepth_ > 0 && --buildDepth_ == 0) flushPendingAwake();
}

void Host::flushPendingAwake() {
    // A template built from an awake starts its own batch.
    std::vector<Ref<Component>> batch;
    // Swapping leaves the member empty, so components queued by a callback cannot grow the vector
    // being walked.
    batch.swap(pendingAwake_);
    // Holds back immediate destruction during the batch; a component that has gone anyway is
    // skipped through its Ref.
    enterCallbacks();
    for (auto& ref : batch)
        if (Component* c = ref.get()) c->refreshActive();
    leaveCallbacks();
}

// Calls must pair with leaveCallbacks. They nest, as when an awake instantiates a prefab, and only
// the last leave may flush.
void Host::enterCallbacks() { ++awakeDepth_; }

void Host::leaveCallbacks() {
    // Between frames, what a callback destroyed leaves once nothing of it is on the stack.
    if (--awakeDepth_ == 0 && !inFrame_ && buildDepth_ == 0) flushDestroyed();
}

bool Host::mayDestroyAtOnce() const {
    return !inFrame_ && buildDepth_ == 0 && awakeDepth_ == 0 && !destroying_;
}

// A behaviour takes its place in the frame list at once, even during a build; only its activation
// waits for the end of the build.
void Host::registerComponent(Component& component) {
    if (component.isBehaviour()) {
        auto& b = static_cast<Behaviour&>(component);
        b.listIndex_ = behaviours_.size();
        behaviours_.push_back(&b);
    }
    if (building())
        pendingAwake_.emplace_back(&component);
    else
        component.refreshActive();
}

// The object must already carry its new tag, since only the old one is passed in. setTag keeps
// that order.
void Host::tagChanged(Object& object, const std::string& oldTag) {
    // Most objects are untagged: that tag is looked up by a scan instead of being indexed.
    if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) std::erase(it->second, &object);
    if (object.tag() == untagged) return;
    // With serials 3 and 9 in the list, an object with serial 5 goes between them, so a search by
    // tag finds the oldest first, as a scan of the store does.
    auto& list = tagIndex_[object.tag()];
    // Keep creation order whenever the tag was set.
    auto pos = std::lower_bound(list.begin(), list.end(), object.serial(),
                                [](const Object* o, std::uint64_t s) { return o->serial() < s; });
    list.insert(pos, &object);
}

// Sequences and delayed calls belong to a behaviour and end when its object goes inactive or it is
// destroyed; reactivation does not bring them back here.
void Host::deactivated(Behaviour& behaviour) {
    sequences_.stopAllOf(behaviour);
    delayedCalls_.cancelAllOf(behaviour);
}

// A linear scan in creation order: the oldest active match wins. Null slots are objects destroyed
// since the last compaction, and an object still waiting for destruction can be found.
Object* Host::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

Object* Host::findWithTag(std::string_view tag) const {
    if (tag == untagged) {
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy() && o->tag() == untagged) return o.get();
        return nullptr;
    }
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) return nullptr;
    for (Object* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

// Both paths return creation order. The result is a snapshot of raw pointers, which do not keep
// their objects alive.
std::vector<Object*> Host::findObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    if (tag == untagged) {
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy() && o->tag() == untagged) out.push_back(o.get());
        return out;
    }
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) return out;
    for (Object* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

// Returns a separate list, so the caller can destroy roots without disturbing the store walk.
std::vector<Object*> Host::rootObjects() const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) out.push_back(o.get());
    return out;
}

std::size_t Host::objectCount() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

// An object to be destroyed still answers for the rest of the frame, but its behaviours get no
// more frame callbacks (a copy that removes itself in awake never starts).
void Host::silenceSubtree(Object& object) {
    // Only the callback flag is set; activeAndEnabled_ stays as it was, so destroyNow still knows
    // to call onDisable.
    for (const auto& c : object.components()) c->callbacksOff_ = true;
    for (Transform* child : object.transform().children()) silenceSubtree(child->object());
}

// A delayed request leaves destroyPending_ unset, so a later immediate call still gets through. At
// time 10 a delay of 2 is stored as 12, and the first flush at or after 12 takes the object.
void Host::destroy(Object& object, float delaySeconds) {
    if (object.destroyPending_) return;
    if (delaySeconds <= 0) {
        object.destroyPending_ = true;
        silenceSubtree(object);
    }
    pendingDestroy_.emplace_back(Ref<Object>(&object), time_.timeAsDouble() + std::max(0.0f, delaySeconds));
    if (delaySeconds <= 0 && mayDestroyAtOnce()) flushDestroyed();
}

void Host::destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    component.callbacksOff_ = true;
    pendingComponentDestroy_.emplace_back(&component);
    if (mayDestroyAtOnce()) flushDestroyed();
}

void Host::flushDestroyed() {
    // An onDisable or onDestroy that destroys something joins the queue this flush is working
    // through: destroying it at once, from inside, would free objects the outer loops still hold.
    if (destroying_) return;
    destroying_ = true;
    const DestroyingScope scope(destroying_);
    while (destroyDue()) {
    }
    compactBehaviours();
}

bool Host::destroyDue() {
    std::vector<Ref<Component>> components;
    components.swap(pendingComponentDestroy_);
    bool any = !components.empty();
    for (auto& ref : components)
        if (Component* c = ref.get()) destroyComponentNow(*c);

    const double now = time_.timeAsDouble();
    std::vector<std::pair<Ref<Object>, double>> keep;
    std::vector<Ref<Object>> due;
    for (auto& [ref, when] : pendingDestroy_) {
        if (!ref) continue;
        if (when <= now || ref->destroyPending_) {
            due.push_back(ref);
        } else {
            keep.emplace_back(ref, when);
        }
    }
    pendingDestroy_ = std::move(keep);
    any = any || !due.empty();
    for (auto& ref : due)
        if (Object* o = ref.get()) destroyNow(*o);
    return any;
}

void Host::destroyComponentNow(Component& c) {
    if (c.activeAndEnabled_) {
        c.activeAndEnabled_ = false;
        c.onDisable();
    }
    if (c.isBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        deactivated(b);
        // The slot is emptied rather than erased, so the other behaviours' listIndex_ values stay
        // right and a pass by index is not shifted.
        if (b.listIndex_ < behaviours_.size() && behaviours_[b.listIndex_] == &b) behaviours_[b.listIndex_] = nullptr;
        behavioursDirty_ = true;
    }
    // A component that never awoke gets no onDestroy.
    if (c.awoken_) c.onDestroy();
    c.releaseHandle();
    Object& o = c.object();
    auto& list = o.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // The list owns the component, so c must not be used after this erase.
    if (it != list.end()) list.erase(it);
}

void Host::destroyNow(Object& object) {
    // Already leaving further up the stack (a scene load asked for by its own onDestroy).
    if (object.handleGeneration() == 0 || object.leaving_) return;
    object.leaving_ = true;
    object.destroyPending_ = true;
    // Children leave before their parent. Held by Ref: one child's onDestroy may take a sibling along.
    std::vector<Ref<Object>> children;
    for (Transform* child : object.transform().children())
        children.emplace_back(&child->object());
    for (auto& child : children)
        if (Object* o = child.get()) destroyNow(*o);

    auto& comps = object.components_;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->activeAndEnabled_) {
            c->activeAndEnabled_ = false;
            c->onDisable();
        }
    }
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->isBehaviour()) {
            auto& b = static_cast<Behaviour&>(*c);
            deactivated(b);
            if (b.listIndex_ < behaviours_.size() && behaviours_[b.listIndex_] == &b)
                behaviours_[b.listIndex_] = nullptr;
        }
        if (c->awoken_) c->onDestroy();
    }
    behavioursDirty_ = true;
    for (Transform* child : std::vector<Transform*>(object.transform().children()))
        child->setParent(nullptr, true); // created by an onDestroy: orphaned, not lost
    object.transform().detachFromParent();
    if (auto it = tagIndex_.find(object.tag()); it != tagIndex_.end()) std::erase(it->second, &object);
    for (auto& c : comps) c->releaseHandle();
    object.releaseHandle();
    if (object.storeIndex_ < objects_.size() && objects_[object.storeIndex_].get() == &object)
        objects_[object.storeIndex_].reset();
}

// Closes the gaps in both lists and keeps their order: A, null, C becomes A, C, and C's index
// drops from 2 to 1.
void Host::compactBehaviours() {
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->storeIndex_ = i;
}

void Host::unloadSceneObjects() {
    // Held by Ref: one root's onDestroy may destroy another root.
    std::vector<Ref<Object>> roots;
    for (Object* root : rootObjects())
        if (!root->survivesLoad_) roots.emplace_back(root);
    const bool outermost = !destroying_;
    destroying_ = true;
    {
        const DestroyingScope scope(destroying_, outermost);
        for (auto& root : roots)
            if (Object* o = root.get()) destroyNow(*o);
        if (outermost)
            while (destroyDue()) {
            }
    }
    std::erase_if(pendingDestroy_, [](const auto& p) { return !p.first; });
    if (outermost) compactBehaviours();
}

} // namespace engine
