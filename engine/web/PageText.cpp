/*
 * Copies the page's text in two steps: one call measures it in UTF-8 bytes, the next fills a
 * string of that size.
 */
#include "engine/web/PageText.h"

#include <emscripten.h>

namespace {
EM_JS(int, pp_page_text_bytes, (), {
    var text = Module["ppBrowser"] && Module["ppBrowser"].text;
    return typeof text === "string" ? lengthBytesUTF8(text) : 0;
});

EM_JS(void, pp_page_text_copy, (char* out, int capacity), {
    var pp = Module["ppBrowser"];
    stringToUTF8(pp.text || "", out, capacity);
    pp.text = null;
});
} // namespace

namespace engine::web {

std::string takePageText() {
    const int bytes = pp_page_text_bytes();
    // One spare byte for the zero that stringToUTF8 writes; the resize cuts it off.
    std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
    pp_page_text_copy(text.data(), bytes + 1);
    text.resize(static_cast<std::size_t>(bytes));
    return text;
}

} // namespace engine::web
