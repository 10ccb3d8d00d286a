/*
 * Builds the JSON record of an event and turns JSON into text, without any shared state.
 */
#include "kits/analytics/EventJson.h"

#include <cstdio>
#include <ctime>

namespace kits::analytics {

nlohmann::json EventJson::toJson(const AnalyticsEvent& event) {
    // Starts as an object, so an event without parameters gives {} and not null.
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : event.parameters)
        parameters[key] = value;
    return {{"name", event.name},
            {"parameters", std::move(parameters)},
            {"timestamp", timestamp(event.timestamp)}};
}

std::string EventJson::timestamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(when.time_since_epoch());
    auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
    auto millis = sinceEpoch - seconds;
    // Floor towards the past for moments before 1970, so the milliseconds stay in 0..999.
    if (millis.count() < 0) {
        // duration_cast cuts towards zero, so 1 ms before 1970 arrives as 0 s and -1 ms; this
        // makes it -1 s and 999 ms, written 1969-12-31T23:59:59.999Z.
        seconds -= std::chrono::seconds(1);
        millis += std::chrono::seconds(1);
    }
    const std::time_t wall = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&wall, &utc);
    char text[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis.count()));
    return text;
}

std::string EventJson::dump(const nlohmann::json& value) {
    // An indent of -1 keeps the text on one line, as line breaks inside strings are escaped.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace kits::analytics
