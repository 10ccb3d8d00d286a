// The helicopter's on-screen controls for phones, publishing the named input its mobile source
// reads: a stick for "Horizontal" and "Vertical", a lift slider for "Shift", turn buttons holding
// "TurnForce" (+1 turns left, -1 right), engine buttons holding "Energy" (+1 / -1) and a fire
// button for "Fire2".
#pragma once

namespace engine {
class Object;
}

namespace scenes {

// Builds the controls under `parent` (a canvas fitted to 1280 x 720); returns their group.
engine::Object& BuildHelicopterTouchControls(engine::Object& parent);

} // namespace scenes
