// The tweening facility: move-to and rotate-to with named arguments. Each call adds a Tweener
// to the object, which animates it from then on (after its delay) and ends with the object.
#pragma once

#include "kits/tween/TweenArgs.h"
#include "kits/tween/Tweener.h"

namespace engine {
class Object;
}

namespace kits::tween {

class Tween {
public:
    static Tweener& MoveTo(engine::Object& target, TweenArgs args);
    static Tweener& RotateTo(engine::Object& target, TweenArgs args);
    // Stops and removes every tween running on the object.
    static void Stop(engine::Object& target);
    static int Count(const engine::Object& target);
};

} // namespace kits::tween
