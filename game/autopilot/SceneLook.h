// What the autopilot may look at in the loaded scene: objects by name whether shown or not, and
// where a UI object sits on screen. Looking only; nothing here changes the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Host;
class Object;
} // namespace engine

namespace Heliwing::Controllers {
class HelicopterPlayerController;
}

namespace autopilot {

// The first object of that name under `root`, active or not.
engine::Object* findIn(engine::Object& root, const std::string& name);
// The first object of that name in the scene (those kept across loads included), active or not.
engine::Object* findNamed(engine::Host& host, const std::string& name);
// The named object exists and is active in its hierarchy.
bool shown(engine::Host& host, const std::string& name);
// The named object is a button a tap would reach now (shown, enabled, interactable).
bool tappable(engine::Host& host, const std::string& name);
// A level's course line as the scene marks it ("Route" + level, children W1, W2, ...); empty
// when the scene has none.
std::vector<engine::Vec3> routeMarkers(engine::Host& host, int level);
// The player's helicopter now (none between a lost one and its replacement).
Heliwing::Controllers::HelicopterPlayerController* playerHelicopter(engine::Host& host);
// The centre of a UI object's screen rect (pixels, origin bottom-left).
engine::Vec2 screenCentre(engine::Host& host, const engine::Object& object);

} // namespace autopilot
