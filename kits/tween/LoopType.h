// What a tween does on reaching its end ("loopType").
#pragma once

namespace kits::tween {

enum class LoopType {
    none,     // stops at the end and removes itself
    loop,     // starts again from the beginning
    pingPong, // turns round and goes back, for ever
};

} // namespace kits::tween
