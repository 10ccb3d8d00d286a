// A scripted component: the frame callbacks of the host, timed sequences, delayed calls and
// handlers for messages by name. The game's classes derive from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
struct Collision;
class Time;

using InvokeHandle = std::uint64_t;

class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool isBehaviour() const final { return true; }

    // Timed sequences (coroutines). A started sequence runs at once up to its first wait. It
    // stops with this behaviour's object (deactivation or destruction), or through its handle.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // Delayed calls in game time; they end the same way as sequences.
    InvokeHandle invokeAfter(float seconds, std::function<void()> call);
    // Calls every `interval` seconds after the first `seconds`.
    InvokeHandle invokeRepeating(float seconds, float interval, std::function<void()> call);
    void cancelInvoke(InvokeHandle handle);
    void cancelAllInvokes();
    bool isInvoking() const;
    bool isInvoking(InvokeHandle handle) const;

    // Handlers for `Object::sendMessage`. One handler per name; a later one replaces it.
    void onMessage(std::string name, MessageHandler handler);
    bool handleMessage(std::string_view name, const MessageArg& arg);

    bool started() const { return started_; }
    Time& time() const;

    // A behaviour that stands for the player's hands (the autopilot) keeps its update while the
    // platform has suspended the app (Host::setSuspended); every other behaviour waits.
    void setRunsWhileSuspended(bool runs) { runsWhileSuspended_ = runs; }
    bool runsWhileSuspended() const { return runsWhileSuspended_; }

    // Frame callbacks, in the order the host calls them within a frame (see Host.h). Each
    // runs only while the behaviour is enabled on an active object.
    // Once, before the first fixedUpdate or update; may create or destroy objects.
    virtual void start() {}
    // Every fixed step (Time::fixedDeltaTime of game time; zero, one or several per frame, all
    // before update), before the physics step. Drive bodies here. Input: read the step view,
    // `host().service<Input>().step()`, which shows a press, a release or a wheel turn in exactly
    // one step; the frame view (getKeyDown…) would show it in every step of its frame or in none.
    virtual void fixedUpdate() {}
    // Once per frame, after the fixed steps, with Time::deltaTime the frame's scaled time. Input:
    // the frame view (getKeyDown, getButtonDown, mouseScrollDelta: true for exactly one frame).
    virtual void update() {}
    // Once per frame after every update, sequence and delayed call of the frame (cameras follow
    // here). Input: the frame view, the same the frame's update saw.
    virtual void lateUpdate() {}
    // During the animation pass, for behaviours on an object with an animator.
    virtual void onAnimatorIK(int /*layer*/) {}
    // The GUI pass after drawing.
    virtual void onGUI() {}
    // Contacts, inside each fixed step right after the physics step; `other` is the other side's
    // collider. They reach the behaviours of the collider's object and, when the body is on
    // another object, of the body's object too.
    // - Order: pairs in the order of their collider ids; in each pair the side with the lower id
    //   (in a fresh scene, the collider registered first) is called first, then the other side.
    // - A callback may destroy objects (either side included) or deactivate them. Inside a frame
    //   the destruction waits for the frame's end, so the pair under way still reaches the other
    //   side, which sees the destroyed object still answering (destroyPending() true); that side
    //   then takes part in no further contact of the step, and behaviours marked for destruction
    //   are not called. Between frames a destroy takes effect at once and the pair stops there.
    // - A Collision and its contact points are valid during the call only.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collision& /*collision*/) {}
    virtual void onCollisionStay(Collision& /*collision*/) {}
    virtual void onCollisionExit(Collision& /*collision*/) {}
    // When the host quits, before anything is destroyed.
    virtual void onApplicationQuit() {}

protected:
    Behaviour() = default;

private:
    friend class Host;
    bool started_ = false;
    bool runsWhileSuspended_ = false;
    std::size_t listIndex_ = 0;
    std::vector<std::pair<std::string, MessageHandler>> messageHandlers_;
};

} // namespace engine
