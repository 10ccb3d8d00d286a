// The flock's default look: a small toy bird (body, head, beak, two wings on pivots named
// "WingL" and "WingR") in one of a few bright colours. Meshes are shared by every bird.
#pragma once

namespace engine {
class Object;
}

namespace kits::birds {

engine::Object& makeToyBird(engine::Object& parent, int index);

} // namespace kits::birds
