#include "scenes/heli/LowFlightHintView.h"

#include "game/combat/LowFlightHint.h"
#include "scenes/common/SceneUi.h"

namespace scenes {

Heliwing::Controllers::LowFlightHint& buildLowFlightHint(engine::Object& playerUi) {
    using engine::RectTransformDesc;
    engine::Object& holder = ui::element(playerUi, "LowFlightHint", RectTransformDesc::stretched());
    auto& hint = holder.addComponent<Heliwing::Controllers::LowFlightHint>();
    // Above the helicopter in the view and below the two alarms, so all three can show at once.
    engine::Object& tooLow = ui::element(holder, "TooLow", ui::centred({600, 76}, {0, 40}));
    // The card's shadow is its sibling: both sit in "TooLow", which shows and hides them together.
    engine::Object& banner = ui::card(tooLow, "Banner", RectTransformDesc::stretched(), ui::palette::sun);
    hint.HintText = ui::label(banner, "Caption", RectTransformDesc::stretched(), hint.KeyboardText, 34);
    hint.Hint = tooLow;
    tooLow.setActive(false);
    return hint;
}

} // namespace scenes
