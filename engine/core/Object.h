// A thing in a scene: name, tag, layer, active flag, a transform, and the components it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Host;

class Object : public Handled {
public:
    Object(Host& host, std::string name, std::uint64_t serial);
    ~Object() override;

    Host& host() const { return *host_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Counts layer changes of any object, so a cache of layers (the physics world's pair
    // filters) can tell with one compare whether to look again.
    static std::uint64_t layerChangeCount();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Awake/onEnable or onDisable fire on the components whose effective state changes, for
    // the whole subtree, parents before children. Deactivation stops the sequences and
    // delayed calls of the subtree's behaviours.
    void setActive(bool active);

    // Adds a component. On an active object outside a scene build, awake and onEnable run
    // before this returns; inside a build they run when the build completes.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
        return out;
    }
    // This object first, then its ancestors.
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->object().getComponent<T>()) return c;
        return nullptr;
    }
    // Depth-first in hierarchy order, this object first; inactive children are skipped
    // unless asked for.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        walk(includeInactive, [&](const Object& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        walk(includeInactive, [&](const Object& o) {
            for (T* c : o.getComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers to every behaviour of this object that registered a handler for `name`; an
    // inactive object or one without a handler ignores it. Returns whether one handled it.
    bool sendMessage(std::string_view name, const MessageArg& arg = {});
    // This object and its ancestors.
    void sendMessageUpwards(std::string_view name, const MessageArg& arg = {});
    void broadcastMessage(std::string_view name, const MessageArg& arg = {});

    // Keeps this root object (and its subtree) alive when another scene loads.
    void dontDestroyOnLoad();
    bool survivesSceneLoad() const { return survivesLoad_; }
    bool destroyPending() const { return destroyPending_; }
    std::uint64_t serial() const { return serial_; }

    Ref<Object> ref() { return Ref<Object>(this); }

private:
    friend class Host;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void hierarchyChanged();
    void refreshActiveRecursive(bool parentActive);
    void markActiveRecursive(bool parentActive, std::vector<Object*>& changed);
    template <class F> void walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return;
        if (!visit(*this)) return;
        walkChildren(includeInactive, visit);
    }
    template <class F> bool walkChildren(bool includeInactive, F& visit) const {
        for (const Transform* c : transform_.children()) {
            const Object& o = c->object();
            if (!includeInactive && !o.activeInHierarchy_) continue;
            if (!visit(o)) return false;
            if (!o.walkChildren(includeInactive, visit)) return false;
        }
        return true;
    }

    Host* host_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesLoad_ = false;
    bool destroyPending_ = false;
    // Its destruction has begun (callbacks of it and its children are running).
    bool leaving_ = false;
    std::uint64_t serial_;
    std::size_t storeIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }
template <class T> std::vector<T*> Component::getComponents() const { return object_->getComponents<T>(); }
template <class T> T* Component::getComponentInParent() const { return object_->getComponentInParent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return object_->getComponentsInChildren<T>(includeInactive);
}

} // namespace engine
