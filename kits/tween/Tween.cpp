/*
 * Starts, stops and counts tweens by treating the Tweener components on an object as the only
 * record of them.
 */
#include "kits/tween/Tween.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"

namespace kits::tween {

Tweener& Tween::MoveTo(engine::Object& target, TweenArgs args) {
    return target.addComponent<Tweener>(TweenKind::move, std::move(args));
}

Tweener& Tween::RotateTo(engine::Object& target, TweenArgs args) {
    return target.addComponent<Tweener>(TweenKind::rotate, std::move(args));
}

void Tween::Stop(engine::Object& target) {
    // This goes round Tweener::finish, so oncomplete is not called for a stopped tween.
    for (Tweener* t : target.getComponents<Tweener>()) target.host().destroy(*t);
}

int Tween::Count(const engine::Object& target) {
    return static_cast<int>(target.getComponents<Tweener>().size());
}

} // namespace kits::tween
