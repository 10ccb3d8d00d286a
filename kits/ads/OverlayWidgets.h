// The few UI pieces the local network's ad overlays are made of (panels, labels, buttons), so each
// overlay only says where its pieces go.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"
#include "kits/ads/HouseAd.h"

namespace engine {
class Button;
class Object;
class Text;
} // namespace engine

namespace kits::ads {

class OverlayWidgets {
public:
    // A coloured rectangle that catches pointers, so nothing beneath it can be pressed through it.
    static engine::Object& panel(engine::Object& parent, const std::string& name,
                                 const engine::RectTransformDesc& rect, engine::Color color);
    // Text that lets pointers through to what it sits on.
    static engine::Text& label(engine::Object& parent, const std::string& name,
                               const engine::RectTransformDesc& rect, std::string text, int fontSize);
    // A panel with a caption that calls `onClick` when clicked.
    static engine::Button& button(engine::Object& parent, const std::string& name,
                                  const engine::RectTransformDesc& rect, const std::string& caption,
                                  std::function<void()> onClick);

    // What every full-screen ad shows: a dark panel over the whole screen with a title and the ad unit.
    static engine::Object& fullScreenPanel(engine::Object& parent, const std::string& name,
                                           const std::string& title, const std::string& adUnitId);
    // A house ad over the whole screen: a bright backdrop, a card with the game's picture and its name,
    // the "Ad" badge.
    static engine::Object& houseAdPanel(engine::Object& parent, const std::string& name, const HouseAd& ad);
    // The small yellow "Ad" badge every ad carries, at `rect` of `parent`.
    static engine::Object& adBadge(engine::Object& parent, const engine::RectTransformDesc& rect);
    // Where a full-screen ad's close button sits: the top-right corner.
    static engine::RectTransformDesc closeButtonRect();

    // A rect of `size` whose pivot sits at `point` of the parent (fractions), pushed in by `offset`.
    static engine::RectTransformDesc pinned(engine::Vec2 point, engine::Vec2 size,
                                            engine::Vec2 offset = {0, 0});
};

} // namespace kits::ads
