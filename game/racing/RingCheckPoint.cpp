/*
 * Lets an object tagged Player start the ring's passing sequence, which does its visible work at
 * once and then waits before destroying the ring. The once flag is raised as the sequence begins,
 * so further triggers during the wait are ignored.
 */
#include "game/racing/RingCheckPoint.h"

#include "engine/core/Host.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

void RingCheckPoint::start() {
    once = false;
    _audio = getComponent<engine::AudioSource>();
}

void RingCheckPoint::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player") || once) return;
    startSequence(Pass());
}

engine::Sequence RingCheckPoint::Pass() {
    once = true;
    if (engine::AudioSource* sound = _audio.get()) sound->play();
    object().setTag("Untagged");
    // Only the mesh is switched off. The object stays active because the effect is its child and
    // the sequence still has to remove it.
    if (auto* look = getComponent<engine::MeshRenderer>()) look->setEnabled(false);
    if (engine::Transform* effect = transform().child(0)) effect->object().setActive(true);
    if (engine::Object* next = nextPoint.get()) next->setActive(true);
    co_await engine::waitSeconds(3);
    host().destroy(object());
}
