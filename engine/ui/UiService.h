// The UI service: keeps the enabled canvases, lays their trees out on the screen, answers what
// is drawn and what lies under a point, and routes the frame's pointer events to buttons and
// on-screen controls. Its beginFrame first makes the input service (the PointerSource) read the
// devices for the frame (readDevices runs once per frame, whichever service asks first), so the
// UI always routes the presses of the frame it runs in, whatever order the services were made in.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/HostService.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;
class Host;
class Object;

class UiService : public HostService {
public:
    // Step 1 of the frame: routes every pointer event of the frame in order, then lets the
    // resting mouse hover. Click listeners run from here.
    void beginFrame(Host& host) override;

    // What is on screen: canvases by sort order, then graphics in hierarchy order.
    std::vector<DrawItem> drawList();
    // The top-most graphic that catches pointers at a screen point, and its handler.
    UiHit raycast(Vec2 screen);
    std::vector<UiHit> raycastAll(Vec2 screen);
    bool isPointerOverUi(Vec2 screen) { return static_cast<bool>(raycast(screen)); }

    // Where any object under a canvas sits on screen, active or not; nothing when no canvas
    // is above it. An object without a RectTransform covers its parent's rect.
    std::optional<UiFrame> frameOf(const Object& object) const;
    UiRect screenRectOf(const Object& object) const;

    // One pointer event, as beginFrame routes it (benchmarks and tools call it directly).
    void route(const PointerEvent& event) { router_.route(event, *this); }
    bool isPointerDown(int pointerId) const { return router_.isDown(pointerId); }

    // Called by the components.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Something that places, shows or hides an element changed: the next query lays out anew.
    void markDirty() { ++generation_; }
    // The layout as of now (rebuilt first if it is stale).
    const UiLayout& layout() { return current(); }

private:
    UiLayout& current();

    Host* host_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::uint64_t generation_ = 1;
    UiLayout layout_;
    PointerRouter router_;
};

} // namespace engine
