// Turns a screen and what happened on it into one analytics event with a one-entry
// dictionary, sent and flushed at once. Static: no instance, no state.
#pragma once

#include <string>

#include "game/services/analyticsAdsEvents.h"
#include "game/services/analyticsGameEvents.h"
#include "game/services/analyticsScenes.h"

class AnalyticsReporter {
public:
    AnalyticsReporter() = delete;

    // Logs the start-up setting first, then sends `eventType` = `parametersRequired`.
    static void EventReport(analyticsScenes scene, analyticsGameEvents eventType, const std::string& parametersRequired);
    // Sends `eventType` = "None"; logs nothing.
    static void EventReport(analyticsScenes scene, analyticsGameEvents eventType);
    // Logs the start-up setting first, then sends `eventType` = "None".
    static void EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType);

private:
    static void LogStartupSetting();
    static void Send(std::string_view scene, std::string_view key, const std::string& value);
};
