// The game's colours, in one place: every menu, card, icon and button takes its colour from here,
// so the screens stay one friendly family. Bright, warm toy colours on a sunny sky.
#pragma once

#include "engine/core/Color.h"

namespace scenes::ui::palette {

inline constexpr engine::Color sky{0.55f, 0.80f, 0.98f, 1};
// The top of the menus' sky, deeper than its horizon.
inline constexpr engine::Color skyHigh{0.36f, 0.64f, 0.95f, 1};
inline constexpr engine::Color sun{1.0f, 0.80f, 0.20f, 1};
inline constexpr engine::Color sunGlow{1.0f, 0.93f, 0.55f, 0.45f};
inline constexpr engine::Color grass{0.45f, 0.78f, 0.35f, 1};
inline constexpr engine::Color berry{0.90f, 0.30f, 0.45f, 1};
inline constexpr engine::Color ink{0.15f, 0.18f, 0.30f, 1};
inline constexpr engine::Color paper{1.0f, 0.98f, 0.92f, 1};
inline constexpr engine::Color shade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color star{1.0f, 0.85f, 0.10f, 1};
// A star not yet earned: its place shows, faintly.
inline constexpr engine::Color starEmpty{0.15f, 0.18f, 0.30f, 0.16f};
inline constexpr engine::Color lockGray{0.35f, 0.35f, 0.40f, 0.85f};
// Second choices on a card ("Decline", "No thanks") stand out from the card's paper.
inline constexpr engine::Color cloud{0.80f, 0.86f, 0.95f, 1};
inline constexpr engine::Color white{1, 1, 1, 1};
// Soft shadows under cards and buttons.
inline constexpr engine::Color dropShadow{0.10f, 0.14f, 0.30f, 0.30f};
// The toys and the playroom table of the main menu's backdrop.
inline constexpr engine::Color toyRed{0.92f, 0.25f, 0.22f, 1};
inline constexpr engine::Color toyBlue{0.22f, 0.50f, 0.92f, 1};
inline constexpr engine::Color toyYellow{1.0f, 0.78f, 0.15f, 1};
inline constexpr engine::Color toyGreen{0.30f, 0.72f, 0.35f, 1};
inline constexpr engine::Color wood{0.82f, 0.58f, 0.36f, 1};
inline constexpr engine::Color woodDark{0.62f, 0.40f, 0.24f, 1};
inline constexpr engine::Color rug{0.96f, 0.86f, 0.70f, 1};
inline constexpr engine::Color wall{0.99f, 0.93f, 0.82f, 1};
inline constexpr engine::Color tyre{0.18f, 0.18f, 0.22f, 1};
inline constexpr engine::Color glass{0.70f, 0.88f, 1.0f, 1};

} // namespace scenes::ui::palette
