#include "engine/web/BrowserStorage.h"

#include "engine/web/PageText.h"

#include <emscripten.h>

namespace {
// 1: loaded and kept in IndexedDB; 0: refused, the reason left as the page text.
EM_JS(int, pp_storage_available, (), {
    var pp = Module["ppBrowser"];
    if (!pp || !pp.storage) {
        if (pp) pp.text = "the page started without its storage script";
        return 0;
    }
    if (pp.storage.state === "ready") return 1;
    pp.text = pp.storage.problem || "the storage is not open";
    return 0;
});

EM_JS(void, pp_storage_persist, (), { Module["ppBrowser"].storage.persist(); });

// -1: no copy ended since the last call; 0: one failed (the reason left as the page text); 1: one saved.
EM_JS(int, pp_storage_take_result, (), {
    var storage = Module["ppBrowser"].storage;
    var result = storage.result;
    if (!result) return -1;
    storage.result = null;
    Module["ppBrowser"].text = result.reason;
    return result.saved ? 1 : 0;
});
} // namespace

namespace engine::web {

BrowserStorage::BrowserStorage() {
    available_ = pp_storage_available() == 1;
    if (!available_) problem_ = takePageText();
}

void BrowserStorage::startCopy() {
    pp_storage_persist();
}

std::optional<BrowserStorage::Outcome> BrowserStorage::takeOutcome() {
    const int result = pp_storage_take_result();
    if (result < 0) return std::nullopt;
    return Outcome{.saved = result == 1, .reason = takePageText()};
}

} // namespace engine::web
