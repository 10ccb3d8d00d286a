// A service the host owns for its whole life (input, audio, web, ads, physics...), with hooks
// at fixed points of the frame. Tests replace services with their own implementations.
#pragma once

#include <cstddef>

namespace engine {

class Host;
template <class T> class ServiceHold;

class HostService {
public:
    virtual ~HostService() = default;
    // Step 1 of the frame: read devices, poll the network, deliver queued events.
    virtual void beginFrame(Host&) {}
    // Inside each fixed step, after every fixedUpdate: the physics step and its contacts.
    virtual void fixedStep(Host&, float /*dt*/) {}
    // At the end of each fixed step, once its sequences have resumed (input consumes its step view).
    virtual void afterFixedStep(Host&) {}
    // Step 4: the animation pass.
    virtual void animationPass(Host&) {}
    // Step 5: drawing (the GUI pass of behaviours follows).
    virtual void draw(Host&) {}
    // After step 7, once destroyed objects have left and a scene change has taken effect.
    virtual void endFrame(Host&) {}
    // Around a scene change: before the old scene's objects go; once they have gone and
    // before the new scene is built (per-scene worlds are made anew here); and after the new
    // scene has been built and awoken.
    virtual void sceneUnloading(Host&) {}
    virtual void sceneStarting(Host&) {}
    virtual void sceneLoaded(Host&) {}
    // The platform suspended the app or let it go on (Host::setSuspended), at once.
    virtual void suspendedChanged(Host&, bool /*suspended*/) {}


    // Components that keep a pointer to this service (through a ServiceHold). While any does,
    // the host refuses to replace the service: the pointer would outlive what it names.
    std::size_t holders() const { return holders_; }

private:
    template <class T> friend class ServiceHold;
    std::size_t holders_ = 0;
};

} // namespace engine
