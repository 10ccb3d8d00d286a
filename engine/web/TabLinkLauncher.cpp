/*
 * Passes a link to window.open once the argument pair, the scheme and isOpenableUrl have let it
 * through; a refusal is logged and returns false.
 */
#include "engine/web/TabLinkLauncher.h"

#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"

#include <emscripten.h>

#include <cctype>

namespace {
EM_JS(void, pp_open_tab, (const char* url), {
    // With noopener the browser returns no window, so a blocked pop-up cannot be told from an opened tab.
    window.open(UTF8ToString(url), "_blank", "noopener");
});
} // namespace

namespace engine::web {

bool TabLinkLauncher::launch(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2 || arguments[0] != AppServices::urlOpener) {
        Log::error("the browser opens only links in a new tab");
        return false;
    }
    const std::string& url = arguments[1];
    std::string reason;
    std::string scheme = url.substr(0, url.find(':'));
    // "HTTPS" has to match too. The cast matters because tolower is undefined for negative char
    // values.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool web = scheme == "http" || scheme == "https";
    if (!web || !AppServices::isOpenableUrl(url, &reason)) {
        // The reason is still empty when the scheme alone failed, as isOpenableUrl was then not
        // called.
        Log::error("a new tab refused the link: " + (reason.empty() ? std::string("only http and https links open") : reason));
        return false;
    }
    pp_open_tab(url.c_str());
    // Counts links handed to the browser, blocked pop-ups included.
    ++opened_;
    return true;
}

} // namespace engine::web
