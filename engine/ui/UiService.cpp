#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/core/PointerSource.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Vec2 screenSize(Host& host) {
    const Screen& s = host.service<Screen>();
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}
} // namespace

void UiService::beginFrame(Host& host) {
    host_ = &host;
    // Laid out before any behaviour runs, so UI transforms read their place on this screen.
    if (!canvases_.empty()) current();
    // No input service yet: nothing has pressed anything.
    PointerSource* input = host.findServiceOfType<PointerSource>();
    if (!input) return;
    input->readDevices(host);
    // A copy: handlers run from here, and nothing they do may disturb the walk.
    const std::vector<PointerEvent> events = input->pointerEvents();
    for (const PointerEvent& e : events) {
        // A press on a button or an on-screen control is the UI's, not a named button's (a click on
        // the weapon switch must not also fire).
        if (e.phase == PointerPhase::Pressed)
            if (const UiHit hit = raycast(e.position); hit && hit.handler) input->claimPress(e.pointerId);
        router_.route(e, *this);
    }
    if (input->mousePresent()) router_.hover(mousePointerId, input->mousePosition(), *this);
}

void UiService::addCanvas(Canvas& canvas) {
    host_ = &canvas.host();
    // A canvas listed twice would have its tree laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    markDirty();
}

void UiService::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    markDirty();
}

UiLayout& UiService::current() {
    // addCanvas sets host_ too, so the zero size is used only while no canvas has ever been added.
    const Vec2 screen = host_ ? screenSize(*host_) : Vec2{0, 0};
    layout_.ensureCurrent(canvases_, generation_, screen);
    return layout_;
}

std::vector<DrawItem> UiService::drawList() {
    return current().drawList();
}
UiHit UiService::raycast(Vec2 screen) {
    return current().raycast(screen);
}
std::vector<UiHit> UiService::raycastAll(Vec2 screen) {
    return current().raycastAll(screen);
}

std::optional<UiFrame> UiService::frameOf(const Object& object) const {
    std::vector<const Object*> chain;
    const Canvas* root = nullptr;
    std::size_t rootIndex = 0;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->object());
        // The climb goes on past a match, so the outermost canvas ends up as the root.
        if (const Canvas* c = t->object().getComponent<Canvas>()) {
            root = c;
            rootIndex = chain.size() - 1;
        }
    }
    if (!root) return std::nullopt;
    UiFrame frame = root->rootFrame(screenSize(object.host()));
    // Places from just below the root down to the object: for button, panel, canvas rootIndex is
    // 2, so the panel is placed, then the button. For the canvas's own object the loop does not
    // run and the root frame is returned.
    for (std::size_t i = rootIndex; i-- > 0;)
        if (const RectTransform* rt = chain[i]->getComponent<RectTransform>()) frame = rt->placeIn(frame);
    return frame;
}

UiRect UiService::screenRectOf(const Object& object) const {
    auto f = frameOf(object);
    // Without a canvas above, this is a zero rect at the origin; frameOf tells that case apart.
    return f ? f->screenRect() : UiRect{};
}

} // namespace engine
