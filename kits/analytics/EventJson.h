// How an analytics event is written as JSON, shared by the file and the collector so both carry the same
// record: {"name": …, "parameters": {…}, "timestamp": "2024-05-01T12:00:00.123Z"}.
#pragma once

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "kits/analytics/AnalyticsEvent.h"

namespace kits::analytics {

class EventJson {
public:
    static nlohmann::json toJson(const AnalyticsEvent& event);
    // UTC, ISO 8601 with milliseconds.
    static std::string timestamp(std::chrono::system_clock::time_point when);
    // Compact text. Bytes that are not UTF-8 (a parameter built from raw data) become U+FFFD instead of
    // failing the whole batch.
    static std::string dump(const nlohmann::json& value);
};

} // namespace kits::analytics
