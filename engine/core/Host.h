// The host: owns the objects of the loaded scene, the services, time, timed sequences and
// delayed calls, and runs the frame:
//   1. services' beginFrame (input, network, queued events)
//   2. fixed steps owed by the scaled frame time; each: fixedUpdate -> services' fixedStep
//      (physics step, contact callbacks) -> sequences waiting for the fixed step -> services'
//      afterFixedStep (input consumes its step view)
//   3. update -> sequences whose wait is over -> delayed calls that are due -> lateUpdate
//   4. services' animationPass (limb goals)
//   5. services' draw, then onGUI on every behaviour
//   6. sequences waiting for the end of the frame
//   7. destroyed objects leave (onDisable, onDestroy, children first), then a requested
//      scene change takes effect; services' endFrame
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/HostService.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host of this process that is running the game (the last one created and still
    // alive). The game's static singletons reach the store and the clock through it.
    static Host* current();
    static Host& get();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

    // Runs one frame of `realSeconds` of real time.
    void runFrame(double realSeconds);
    bool inFrame() const { return inFrame_; }

    // Objects. A new object is active, at the origin, a root unless given a parent.
    Object& createObject(std::string name = "Object", Transform* parent = nullptr);
    // Builds a copy of the template at the pose (under `parent` when given, pose in world).
    Object& instantiate(const Prefab& prefab, const Vec3& position = {}, const Quat& rotation = math::identity,
                        Transform* parent = nullptr);
    // Destruction takes effect at the end of the frame (step 7): until then the object still
    // answers, so code later in the frame that holds it is safe, but its behaviours get no more
    // frame callbacks. Between frames it takes effect at once, except from inside another
    // destruction's onDisable or onDestroy: then it joins that destruction, which ends only once
    // nothing it led to is left. With a delay, after that many seconds of game time. Destroying
    // an object destroys its children.
    void destroy(Object& object, float delaySeconds = 0);
    void destroy(Component& component);
    // Objects whose destruction is due now leave at once (used between frames and at quit), and
    // so does whatever their onDisable and onDestroy destroy, until nothing due is left. Called
    // from inside such a callback it does nothing: the flush already running takes it along.
    void flushDestroyed();

    // Active objects only, first in creation order.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findObjectsWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType() const {
        for (Behaviour* b : behaviours_)
            if (b && b->object().activeInHierarchy() && !b->destroyPending())
                if (auto* t = dynamic_cast<T*>(static_cast<Component*>(b))) return t;
        return findComponentOfType<T>();
    }
    template <class T> std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy() && !o->destroyPending())
                for (T* c : o->getComponents<T>()) out.push_back(c);
        return out;
    }
    std::vector<Object*> rootObjects() const;
    std::size_t objectCount() const;

    // Scene builds and template copies run inside a build: components added during it awake
    // only when the outermost build ends, in the order they were added.
    void beginBuild();
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    // Services. `service<T>()` creates a default T on first use when T can be default
    // constructed; `setService` installs (or replaces) the implementation behind T. Replacing
    // one that components still hold (see ServiceHold) is refused with a logged error and a
    // std::logic_error, and the old one stays.
    template <class T> T& service() {
        if (auto* s = findService<T>()) return *s;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            return setService<T>(std::make_unique<T>());
        } else {
            missingService(typeid(T).name());
        }
    }
    template <class T> T* findService() const {
        auto it = serviceIndex_.find(std::type_index(typeid(T)));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(services_[it->second].get());
    }
    // The first service, in creation order, that is a T or derives from it (an interface a
    // service of another folder implements); null when there is none. Creates nothing.
    template <class T> T* findServiceOfType() const {
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T, class Impl> Impl& setService(std::unique_ptr<Impl> impl) {
        static_assert(std::is_base_of_v<HostService, T>, "services derive from HostService");
        Impl& ref = *impl;
        auto key = std::type_index(typeid(T));
        if (auto it = serviceIndex_.find(key); it != serviceIndex_.end()) {
            if (const std::size_t holders = services_[it->second]->holders(); holders > 0)
                refuseReplacing(typeid(T).name(), holders);
            services_[it->second] = std::move(impl);
        } else {
            serviceIndex_[key] = services_.size();
            services_.push_back(std::move(impl));
        }
        return ref;
    }

    // The platform suspended the app: a full-screen page of its own covers the game, as a phone's
    // advertisement does. Frames go on for the services (input, the UI routing the taps on what
    // covers the game, drawing), but the frame owes no game time (no fixed step), and no
    // behaviour, timed sequence or delayed call runs, apart from behaviours that stand for the
    // player's hands (Behaviour::setRunsWhileSuspended). When it ends, everything goes on where it
    // stood. Set by a service in its beginFrame, it applies to that whole frame. Each change
    // reaches every service's suspendedChanged at once.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Quitting: onApplicationQuit reaches every behaviour once, then `quitRequested` is set
    // and the loop that drives the host stops.
    void quit();
    bool quitRequested() const { return quitRequested_; }

private:
    friend class SceneManager;
    // Objects and components report to their host through the calls below; nothing else may.
    friend class Object;
    friend class Component;
    void registerComponent(Component& component);
    void tagChanged(Object& object, const std::string& oldTag);
    void deactivated(Behaviour& behaviour);
    // Lifecycle callbacks run between these, so that a destroy they ask for waits until they return.
    void enterCallbacks();
    void leaveCallbacks();

    template <class T> T* findComponentOfType() const {
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy() && !o->destroyPending())
                if (T* c = o->getComponent<T>()) return c;
        return nullptr;
    }
    [[noreturn]] static void missingService(const char* type);
    [[noreturn]] static void refuseReplacing(const char* type, std::size_t holders);
    void runFixedSteps();
    // What a frame does while the app is suspended (see setSuspended).
    void runSuspendedFrame();
    static bool startIfNeeded(Behaviour& b);
    template <class F> void forEachBehaviour(F&& call);
    // Run with `destroying_` set: a destroy asked for meanwhile is queued, not done on the spot.
    void destroyNow(Object& object);
    // Destroys what is due in the queues; true when it found anything (which may have queued more).
    bool destroyDue();
    // Clears `destroying_` when the scope that set it ends, however it ends.
    class DestroyingScope {
    public:
        explicit DestroyingScope(bool& flag, bool owns = true) : flag_(flag), owns_(owns) {}
        ~DestroyingScope() {
            if (owns_) flag_ = false;
        }
        DestroyingScope(const DestroyingScope&) = delete;
        DestroyingScope& operator=(const DestroyingScope&) = delete;

    private:
        bool& flag_;
        bool owns_;
    };
    static void silenceSubtree(Object& object);
    void destroyComponentNow(Component& component);
    void unloadSceneObjects();
    void compactBehaviours();
    void flushPendingAwake();
    // Between frames a destroy takes effect at once, unless a build or an awake is on the stack.
    bool mayDestroyAtOnce() const;

    Time time_;
    SceneManager scenes_;
    SequenceScheduler sequences_;
    DelayedCalls delayedCalls_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::unordered_map<std::string, std::vector<Object*>> tagIndex_;
    std::vector<std::pair<Ref<Object>, double>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<std::unique_ptr<HostService>> services_;
    std::unordered_map<std::type_index, std::size_t> serviceIndex_;
    std::uint64_t nextSerial_ = 1;
    int buildDepth_ = 0;
    int awakeDepth_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool suspended_ = false;
    bool behavioursDirty_ = false;
    // A flush of destroyed objects is running (see flushDestroyed).
    bool destroying_ = false;
};

} // namespace engine
