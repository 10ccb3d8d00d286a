#include "engine/ui/UiComponent.h"

#include "engine/core/Host.h"
#include "engine/ui/UiService.h"

namespace engine {

void UiComponent::layoutChanged() const {
    // Without a service nothing has been laid out yet, so there is nothing to invalidate.
    if (auto* ui = host().findService<UiService>()) ui->markDirty();
}

} // namespace engine
