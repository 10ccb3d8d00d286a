/*
 * Keeps an object's active state, tag, layer and components, and delivers messages by name to its
 * behaviours. A change of activity or parent runs down the tree through refreshActiveRecursive,
 * while the host is told of new tags, new components and deactivated behaviours. Callbacks may
 * change the tree during these walks, so they use indices and copied child lists.
 */
#include "engine/core/Object.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"

namespace engine {
namespace {
// One counter for the whole process, raised only when a layer really changes, so comparing two
// readings reveals a change.
std::uint64_t& layerChanges() {
    static std::uint64_t count = 0;
    return count;
}
} // namespace

Object::Object(Host& host, std::string name, std::uint64_t serial)
    : host_(&host), transform_(*this), name_(std::move(name)), serial_(serial) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    ++layerChanges();
}

std::uint64_t Object::layerChangeCount() { return layerChanges(); }

void Object::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    // The new tag must be in place before the host is told, because tagChanged reads it from the
    // object.
    tag_ = std::move(tag);
    host_->tagChanged(*this, old);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    hierarchyChanged();
}

void Object::hierarchyChanged() {
    const Transform* parent = transform_.parent();
    refreshActiveRecursive(parent ? parent->object().activeInHierarchy_ : true);
}

void Object::refreshActiveRecursive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk here: a child switched off itself stays inactive when its
    // parent comes on, and its subtree is not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Callbacks may add components or reparent children: walk by index over copies.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->refreshActive();
        if (!now && c->isBehaviour()) host_->deactivated(static_cast<Behaviour&>(*c));
    }
    // A child that a callback has moved elsewhere fails the parent test below and is left to its
    // new parent.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        if (child->parent() == &transform_) child->object().refreshActiveRecursive(activeInHierarchy_);
}

void Object::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before registering, since outside a build registration refreshes the
    // component at once.
    c.object_ = this;
    components_.push_back(std::move(component));
    host_->registerComponent(c);
}

bool Object::sendMessage(std::string_view name, const MessageArg& arg) {
    if (!activeInHierarchy_) return false;
    bool handled = false;
    // A handler may destroy this object (a hit that kills); between frames that would take
    // effect at once, under this loop, so it waits until the delivery is over.
    host_->enterCallbacks();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isBehaviour() && !c->destroyPending())
            handled = static_cast<Behaviour*>(c)->handleMessage(name, arg) || handled;
    }
    host_->leaveCallbacks();
    return handled;
}

void Object::sendMessageUpwards(std::string_view name, const MessageArg& arg) {
    // Starts with this object. An inactive ancestor ignores the message, but the walk goes on
    // above it.
    for (Transform* t = &transform_; t; t = t->parent()) t->object().sendMessage(name, arg);
}

void Object::broadcastMessage(std::string_view name, const MessageArg& arg) {
    // The object itself hears the message before its children, and its children are read only
    // after its handlers have run.
    sendMessage(name, arg);
    std::vector<Transform*> children = transform_.children();
    for (Transform* c : children) c->object().broadcastMessage(name, arg);
}

void Object::dontDestroyOnLoad() {
    // Only whole trees survive: the root carries the mark.
    Object& root = transform_.root().object();
    root.survivesLoad_ = true;
}

} // namespace engine
