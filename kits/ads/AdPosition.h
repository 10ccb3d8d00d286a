// Where a banner sits on the screen.
#pragma once

namespace kits::ads {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

} // namespace kits::ads
