// The laid-out UI: every active element under the enabled root canvases with its screen frame,
// in draw order. Built anew when something that places, shows or hides an element has changed
// (a UI component, a transform in the UI trees, the screen size) and reused for every hit test
// until then; the 3D world moving every frame does not cost the UI a layout.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiHit.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class Object;

class UiLayout {
public:
    // Rebuilds unless the last build saw the same generation of UI changes and the same screen
    // size, and no transform of the UI trees moved, changed parent or gained or lost children.
    void ensureCurrent(const std::vector<Canvas*>& canvases, std::uint64_t uiGeneration, Vec2 screen);

    std::vector<DrawItem> drawList() const;
    // Top-most first; only graphics that catch pointers count.
    UiHit raycast(Vec2 screen) const;
    std::vector<UiHit> raycastAll(Vec2 screen) const;
    std::size_t elementCount() const { return nodes_.size(); }
    std::uint64_t buildCount() const { return builds_; }

private:
    struct Node {
        Object* object = nullptr;
        Ref<Object> alive;
        std::uint64_t stamp = 0;
        std::size_t childCount = 0;
        int parent = -1;
        UiFrame frame;
        UiRect screenRect;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;
        const Button* tinter = nullptr;
        // The graphic catches pointers: its own flag and every enclosing group lets it.
        bool catchesPointers = false;
    };
    void build(const std::vector<Canvas*>& canvases, Vec2 screen);
    bool treesUnchanged();
    void visit(Object& object, int parent, const UiFrame& parentFrame, bool groupsBlock, const Canvas* canvas,
               std::vector<const Button*>& buttons);
    UiHit hitOf(const Node& node) const;

    std::vector<Node> nodes_;
    std::vector<int> drawOrder_;
    bool built_ = false;
    std::uint64_t builtGeneration_ = 0;
    // The latest transform change anywhere when the trees were last found unchanged.
    std::uint64_t checkedStamp_ = 0;
    Vec2 builtScreen_{0, 0};
    std::uint64_t builds_ = 0;
};

} // namespace engine
