/*
 * Builds a text from its description, raising any font size below 1 to 1.
 */
#include "engine/ui/Text.h"

namespace engine {

Text::Text(const TextDesc& d)
    : Graphic(d.color, d.raycastTarget), text_(d.text), fontSize_(d.fontSize < 1 ? 1 : d.fontSize),
      alignment_(d.alignment), font_(d.font) {}

} // namespace engine
