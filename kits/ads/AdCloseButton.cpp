/*
 * Builds an overlay's close button, which stays locked for a set wait and shows the seconds left.
 * The constructor fixes the opening time, and each tick compares it with the time passed in, so
 * both must come from the same clock.
 */
#include "kits/ads/AdCloseButton.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/ShapeTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/ads/OverlayWidgets.h"

namespace kits::ads {

AdCloseButton::AdCloseButton(engine::Object& overlay, double now, double waitSeconds, std::function<void()> onClose)
    : opensAt_(now + waitSeconds) {
    engine::Object& face = OverlayWidgets::panel(overlay, "Close", OverlayWidgets::closeButtonRect(),
                                                 engine::Color{1, 1, 1, 0.95f});
    if (auto* image = face.getComponent<engine::Image>()) {
        image->setSprite(engine::ShapeTextures::roundedBox(18));
        image->setType(engine::ImageType::Sliced);
    }
    caption_ = OverlayWidgets::label(face, "Caption", engine::RectTransformDesc::stretched(), "", 26);
    caption_->setColor(engine::Color{0.15f, 0.16f, 0.22f, 1});
    engine::Button& button = face.addComponent<engine::Button>();
    button.onClick().subscribe(std::move(onClose));
    button_ = button;
    // Runs last because tick works through the caption and button set above; it gives the right
    // text and lock state before the first outside tick.
    tick(now);
}

void AdCloseButton::tick(double realSeconds) {
    const double remaining = opensAt_ - realSeconds;
    open_ = remaining <= 0;
    if (engine::Button* button = button_.get()) button->setInteractable(open_);
    // Rounding up means 2.2 seconds left reads "Close in 3", and a locked button never shows 0.
    if (engine::Text* text = caption_.get())
        text->setText(open_ ? "Close  X" : "Close in " + std::to_string(static_cast<int>(std::ceil(remaining))));
}

} // namespace kits::ads
