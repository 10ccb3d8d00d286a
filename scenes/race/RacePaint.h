// Pictures and shapes made in code for the races: the place badges that float over the player's
// vehicle (a big number on gold, silver, bronze, then blue), the flat badge they are shown on,
// and the rippled water of the lake.
#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace scenes::racepaint {

// One badge per place, first place first (eight places).
const std::vector<engine::TexturePtr>& placeBadges();
// A square of `size` metres facing the vehicle's back, where the chase camera sees it, its
// picture upright.
engine::MeshPtr badgeQuad(float size);
// A tile of water, blue with lighter ripples, that repeats without seams.
engine::TexturePtr waterTile();

} // namespace scenes::racepaint
