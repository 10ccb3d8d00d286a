#include "engine/web/PageVisibility.h"

#include "engine/platform/AppFocus.h"

#include <emscripten.h>

namespace {
EM_JS(int, pp_page_hides, (), {
    var pp = Module["ppBrowser"];
    return pp && pp.page ? pp.page.hides : 0;
});

EM_JS(int, pp_page_visible, (), { return document.hidden ? 0 : 1; });
} // namespace

namespace engine::web {

void PageVisibility::apply(AppFocus& focus) {
    const int hides = pp_page_hides();
    if (hides == hidesSeen_) return;
    hidesSeen_ = hides;
    // A blur may have told it already (the pause is then open): telling again changes nothing. Shown
    // again, the page counts as focused, so the next blur or hide is a change and pauses again; a window
    // still without the keyboard focus has its own blur, which SDL reports.
    focus.setFocused(false);
    if (pp_page_visible()) focus.setFocused(true);
}

} // namespace engine::web
