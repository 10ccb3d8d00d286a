// Shared by the tracker's read-outs on the player's vehicle: finding the racer's position
// component (logged once when it is missing, looked for again on later frames), the number of
// racers, and the ordinal text of a place.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Rankline_Position;

namespace rankline {

// Takes the racer's position component into `slot`; logs the read-out's missing-component
// error when `logWhenMissing` is set and it is not there.
Rankline_Position* fetchPosition(const engine::Component& readout, engine::Ref<Rankline_Position>& slot,
                                 std::string_view readoutName, bool logWhenMissing);
// How many racers the race's storage lists; 0 without a storage.
std::size_t racerCount(const Rankline_Position& position);
// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", ...
std::string withOrdinalEnding(int place);

} // namespace rankline
