// A piece of an object: state plus lifecycle callbacks. Engine parts (colliders, cameras,
// images, audio sources) are components; the game's scripts are behaviours (Behaviour.h).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;
class Transform;
class Host;
class Behaviour;

class Component : public Handled {
public:
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Host& host() const;
    const std::string& name() const;

    // The enabled switch; onEnable/onDisable fire when the effective state changes.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in its hierarchy, and awoken.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    bool awoken() const { return awoken_; }
    // True once destruction has been requested (it takes effect at the end of the frame).
    bool destroyPending() const { return destroyPending_; }

    // Shortcuts to the owning object's lookups.
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInParent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    virtual bool isBehaviour() const { return false; }

protected:
    Component() = default;

    // Called once, the first time the object is active in the hierarchy after the component
    // was added (for a scene or template being built: after the whole build). May create
    // objects; destruction it requests waits for the end of the frame.
    virtual void awake() {}
    // After the component became enabled on an active object (also right after awake).
    virtual void onEnable() {}
    // Before the component stops being enabled and active (disable, deactivation, destruction).
    virtual void onDisable() {}
    // When destruction takes effect, after onDisable; only for components that were awoken.
    virtual void onDestroy() {}

private:
    friend class Object;
    friend class Host;
    void refreshActive();

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool activeAndEnabled_ = false;
    bool destroyPending_ = false;
    // Set when the component or its object is to be destroyed: no more frame callbacks.
    bool callbacksOff_ = false;
};

} // namespace engine
