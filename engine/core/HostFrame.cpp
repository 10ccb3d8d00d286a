// The host's frame loop: fixed steps, the frame's callbacks in their order (see Host.h), quitting.
#include "engine/core/Host.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

template <class F> void Host::forEachBehaviour(F&& call) {
    // Behaviours added during the pass wait for the next one.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->activeAndEnabled_ && !b->callbacksOff_) call(*b);
    }
}

bool Host::startIfNeeded(Behaviour& b) {
    // The first fixedUpdate or update of a behaviour is preceded by its start, which may
    // disable it or deactivate its object.
    if (!b.started_) {
        b.started_ = true;
        b.start();
    }
    return b.activeAndEnabled_ && !b.callbacksOff_;
}

void Host::runFixedSteps() {
    const double step = time_.fixedDeltaTime_;
    time_.fixedAccumulator_ += time_.deltaTime_;
    int steps = 0;
    while (time_.fixedAccumulator_ + 1e-9 >= step) {
        if (steps == time_.maxFixedStepsPerFrame_) {
            time_.fixedAccumulator_ = 0; // drop what a slow frame owes rather than spiral
            break;
        }
        time_.fixedAccumulator_ -= step;
        time_.fixedTime_ += step;
        ++time_.fixedStepCount_;
        time_.inFixedStep_ = true;
        forEachBehaviour([](Behaviour& b) {
            if (startIfNeeded(b)) b.fixedUpdate();
        });
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->fixedStep(*this, static_cast<float>(step));
        sequences_.resumeFixedStep();
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->afterFixedStep(*this);
        time_.inFixedStep_ = false;
        ++steps;
    }
}

void Host::runFrame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    inFrame_ = true;
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = realSeconds;
    time_.realTime_ += realSeconds;
    time_.deltaTime_ = std::min<double>(realSeconds, time_.maximumDeltaTime_) * time_.timeScale_;
    time_.gameTime_ += time_.deltaTime_;
    time_.smoothDeltaTime_ = time_.smoothDeltaTime_ * 0.8 + time_.deltaTime_ * 0.2;

    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->beginFrame(*this);

    if (suspended_) {
        runSuspendedFrame();
        return;
    }

    runFixedSteps();

    forEachBehaviour([](Behaviour& b) {
        if (startIfNeeded(b)) b.update();
    });
    sequences_.resumeUpdatePhase();
    delayedCalls_.runDue();
    forEachBehaviour([](Behaviour& b) {
        if (b.started_) b.lateUpdate();
    });

    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->animationPass(*this);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->draw(*this);
    forEachBehaviour([](Behaviour& b) {
        if (b.started_) b.onGUI();
    });

    sequences_.resumeEndOfFrame();

    // Destruction waited until now so that everything the frame touched stayed valid.
    flushDestroyed();
    scenes_.applyPending();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->endFrame(*this);
    inFrame_ = false;
}

void Host::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->suspendedChanged(*this, suspended);
}

void Host::runSuspendedFrame() {
    // The suspension came with this frame's services: the game time the frame was given is taken
    // back, so the game stands exactly where it stood.
    time_.gameTime_ -= time_.deltaTime_;
    time_.deltaTime_ = 0;
    forEachBehaviour([](Behaviour& b) {
        if (b.runsWhileSuspended_ && startIfNeeded(b)) b.update();
    });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->draw(*this);
    flushDestroyed();
    scenes_.applyPending();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->endFrame(*this);
    inFrame_ = false;
}

void Host::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    forEachBehaviour([](Behaviour& b) { b.onApplicationQuit(); });
}

} // namespace engine
