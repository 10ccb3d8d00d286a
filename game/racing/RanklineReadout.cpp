/*
 * Helpers for read-outs that share an object with the racer's position component: the component is
 * cached in the caller's slot, and the storage behind it gives the number of racers.
 */
#include "game/racing/RanklineReadout.h"

#include "engine/core/Log.h"
#include "game/racing/Rankline_Position.h"
#include "game/racing/Rankline_Storage.h"

namespace rankline {

Rankline_Position* fetchPosition(const engine::Component& readout, engine::Ref<Rankline_Position>& slot,
                                 std::string_view readoutName, bool logWhenMissing) {
    // The lookup runs only while the slot is empty, so a caller can repeat the call each frame at
    // little cost.
    if (!slot) slot = readout.getComponent<Rankline_Position>();
    if (!slot && logWhenMissing)
        engine::Log::error("Rankline Error: Rankline_Position script not found on this object. It is required by " +
                           std::string(readoutName) + ".");
    return slot.get();
}

std::size_t racerCount(const Rankline_Position& position) {
    const Rankline_Storage* storage = position.storageScript.get();
    return storage ? storage->positionScript.size() : 0;
}

std::string withOrdinalEnding(int place) {
    int lastTwo = place % 100;
    const char* ending = "th";
    // 11, 12 and 13 keep "th" in every hundred: 112 leaves 12 and gives "112th", while 122 leaves
    // 22 and gives "122nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
        case 1: ending = "st"; break;
        case 2: ending = "nd"; break;
        case 3: ending = "rd"; break;
        default: break;
        }
    }
    return std::to_string(place) + ending;
}

} // namespace rankline
