/*
 * Scans the registered sensors for the ends of their number range, skipping empty references; with
 * no sensor left, both bounds keep their earlier values.
 */
#include "game/racing/Rankline_Storage.h"

#include "game/racing/Rankline_PositionSensor.h"

void Rankline_Storage::computeNumberRange() {
    bool any = false;
    for (const auto& ref : allPositionSensors) {
        const Rankline_PositionSensor* sensor = ref.get();
        if (!sensor) continue;
        // The first sensor found sets both bounds, so a course numbered 5 to 9 does not keep the
        // initial 0 as its minimum.
        if (!any || sensor->thisPosition < firstPositionNumber) firstPositionNumber = sensor->thisPosition;
        if (!any || sensor->thisPosition > lastPositionNumber) lastPositionNumber = sensor->thisPosition;
        any = true;
    }
}
