/*
 * Checks links before handing them to the desktop's opener, and keeps the app's reachability,
 * vibration and screen sleep state. openURL() first runs isOpenableUrl(), then turns a store link
 * into a web page address, which goes through the same check before launch. The check itself only
 * reports a reason; openURL() does the logging, with the link made printable first.
 */
#include "engine/platform/AppServices.h"

#include "engine/core/Log.h"

#include <array>
#include <cctype>

namespace engine {
namespace {
constexpr std::size_t maxUrlLength = 4096;
constexpr std::array<std::string_view, 3> openableSchemes = {"http", "https", "market"};

// Keeps a refused link readable in the log without letting it forge log lines.
std::string printable(std::string_view text) {
    // Counts input bytes, not output: an escaped byte takes four characters, so the result can be
    // longer than this.
    constexpr std::size_t limit = 200;
    std::string out;
    for (char c : text.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            // The unsigned byte keeps both indices within 0 to 15. A line feed, 0x0a, comes out as
            // \x0a.
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

// Returns false so that a check can refuse and leave in one statement; reason may be null.
bool refuse(std::string* reason, const char* why) {
    if (reason) *reason = why;
    return false;
}
} // namespace

AppServices::AppServices(const Settings& settings, std::unique_ptr<ProcessLauncher> launcher,
                         ReachabilityProbe probe)
    : launcher_(std::move(launcher)), probe_(std::move(probe)),
      forcedReachability_(settings.forcedReachability), appIdentifier_(settings.packageName),
      storeWebHost_(settings.storeWebHost) {}

bool AppServices::isOpenableUrl(std::string_view url, std::string* reason) {
    if (url.empty()) return refuse(reason, "the link is empty");
    if (url.size() > maxUrlLength) return refuse(reason, "the link is too long");
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes from 0x80 up, as in UTF-8 text, are not mistaken for
        // control characters.
        if (byte <= 0x20 || byte == 0x7f)
            return refuse(reason, "the link contains spaces or control characters");
    }
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return refuse(reason, "the link has no scheme");
    // Lower-cased for the comparison only, so HTTPS passes and the link itself is unchanged.
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool known = false;
    for (auto allowed : openableSchemes)
        known = known || scheme == allowed;
    if (!known) return refuse(reason, "only http, https and market links are opened");
    const auto rest = url.substr(colon + 1);
    if (!rest.starts_with("//") || rest.size() <= 2)
        return refuse(reason, "the link has no address after its scheme");
    return true;
}

bool AppServices::openURL(std::string_view url) {
    std::string reason;
    if (!isOpenableUrl(url, &reason)) {
        Log::error("openURL refused \"" + printable(url) + "\": " + reason);
        return false;
    }
    // Comes after the link check, so a bad link is reported as refused even when there is no
    // launcher.
    if (!launcher_) {
        Log::error("openURL \"" + printable(url) + "\": no program to open links with");
        return false;
    }
    // A computer has no store app for the store's own scheme: its page on the store's web site opens.
    constexpr std::string_view storeDetails = "market://details?id=";
    if (url.starts_with(storeDetails)) {
        if (storeWebHost_.empty()) {
            Log::warning("openURL \"" + printable(url) + "\": the store opens on a phone; no store web site is set");
            return false;
        }
        const std::string page = storeWebHost_ + std::string(url.substr(storeDetails.size()));
        // The page starts with text from the settings, which the first check never saw.
        if (!isOpenableUrl(page, &reason)) {
            Log::error("openURL refused the store page \"" + printable(page) + "\": " + reason);
            return false;
        }
        return launcher_->launch({urlOpener, page});
    }
    return launcher_->launch({urlOpener, std::string(url)});
}

NetworkReachability AppServices::internetReachability() const {
    // A forced value wins without running the probe.
    return forcedReachability_ ? *forcedReachability_ : probe_.probe();
}

void AppServices::vibrate() {
    ++vibrationCount_;
    if (vibrationHandler_) vibrationHandler_();
}

void AppServices::setSleepTimeout(int timeout) {
    // The two named values are -1 and -2, so they must be let through before the test for less
    // than 1. 0 and -3 are refused.
    if (timeout != NeverSleep && timeout != SystemSetting && timeout < 1) {
        Log::error("screen sleep timeout " + std::to_string(timeout) +
                   " refused: use seconds above 0, NeverSleep or SystemSetting");
        return;
    }
    sleepTimeout_ = timeout;
}

} // namespace engine
