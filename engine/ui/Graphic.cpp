/*
 * Calls layoutChanged for the raycast flag only when its value differs, and asks the UI service
 * for the screen rectangle, which is empty if no service is found.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/ui/UiService.h"

namespace engine {

void Graphic::setRaycastTarget(bool on) {
    if (raycastTarget_ == on) return;
    raycastTarget_ = on;
    layoutChanged();
}

UiRect Graphic::screenRect() const {
    auto* ui = host().findService<UiService>();
    return ui ? ui->screenRectOf(object()) : UiRect{};
}

} // namespace engine
