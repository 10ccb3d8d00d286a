// A service the host owns for its whole life (input, audio, web, ads, physics...), with hooks
// at fixed points of the frame. Tests replace services with their own implementations.
#pragma once

namespace engine {

class Host;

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
};

} // namespace engine
