// A behaviour that announces its own enabling, disabling and destruction, so others can follow
// a helicopter's or a radar item's life without polling.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class AdventureBehaviour : public engine::Behaviour {
public:
    engine::Event<AdventureBehaviour&> OnEnableAction;
    engine::Event<AdventureBehaviour&> OnDisableAction;
    // Raised while the object is being destroyed (children have already left).
    engine::Event<AdventureBehaviour&> OnDestroyAction;

    virtual void OnEnableObject() { OnEnableAction.invoke(*this); }
    virtual void OnDisableObject() { OnDisableAction.invoke(*this); }
    virtual void OnDestroyObject() { OnDestroyAction.invoke(*this); }

protected:
    void onEnable() override { OnEnableObject(); }
    void onDisable() override { OnDisableObject(); }
    void onDestroy() override { OnDestroyObject(); }
};
