// The main menu's more-games corner: a button that opens a panel of promoted apps' icons,
// filled from the promotion feed by the run's one ServerIconAD.
#pragma once

#include "engine/core/Host.h"

namespace scenes {

inline constexpr int kMoreGamesIcons = 4;

// Adds "BtnMoreGames" and the hidden "MoreGamesPanel" (placements "IconSlot0".."IconSlot3", each
// over a "BundledIcon0".."BundledIcon3" with the shipped feed's picture and "Name", and
// "BtnCloseMoreGames") to `canvas`, and the "ServerIconAD" controller reading the feed from
// the promotion-feed setting.
void buildMoreGamesPanel(engine::Host& host, engine::Object& canvas);

} // namespace scenes
