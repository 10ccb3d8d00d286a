// Little pictures for the menus, drawn in code as soft silhouettes the image colour tints: the
// three toy vehicles for the level cards.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace scenes::ui {

engine::SpritePtr carIcon();
engine::SpritePtr helicopterIcon();
engine::SpritePtr boatIcon();
// By the vehicle's name as the level table gives it ("Car", "Helicopter", "Boat").
engine::SpritePtr vehicleIcon(const std::string& vehicle);

} // namespace scenes::ui
