/*
 * Replaces each limit outside its permitted range with the built-in default and logs the swap,
 * leaving the other limits as given.
 */
#include "engine/platform/WebLimits.h"

#include "engine/core/Log.h"

#include <sstream>
#include <string>

namespace engine {
namespace {
template <class T> std::string shown(T value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
} // namespace

WebLimits checkedWebLimits(const WebLimits& limits, std::string_view source) {
    WebLimits checked = limits;
    const WebLimits defaults;
    // Generic, since the limits mix double, long and int64. A totalTimeoutSeconds of 0 lies below
    // 0.1, so it becomes the default 30, not the nearest bound.
    forEachWebLimit([&](const char* key, auto member, auto minimum, auto maximum) {
        const auto value = checked.*member;
        // Written so that NaN fails too.
        if (value >= minimum && value <= maximum) return;
        Log::error(std::string(source) + ": \"" + key + "\" is " + shown(value) + ", outside " + shown(minimum) +
                   " to " + shown(maximum) + "; using the default " + shown(defaults.*member));
        checked.*member = defaults.*member;
    });
    return checked;
}

} // namespace engine
