/*
 * Turns the noted cause of a level's end into the popup's line, writing race places as English
 * ordinals.
 */
#include "game/gameplay/FailReasonText.h"

std::string PlaceOrdinal(int place) {
    // The last two digits decide first, since 11 to 13 take "th" in every hundred: 112 gives
    // "112th", while 122 goes on to its last digit and gives "122nd".
    const int lastTwo = place % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(place) + suffix;
}

std::string FailReasonText(const LevelEndCause& cause) {
    switch (cause.kind) {
    case LevelEndCause::Kind::TouchedGround:
        return "You touched the ground!";
    case LevelEndCause::Kind::CaughtByDummyEnemy:
        return "The rolling ball caught you!";
    case LevelEndCause::Kind::FinishedRace:
        return cause.place > 0 ? "You finished " + PlaceOrdinal(cause.place) : "The race is over!";
    // Place 1 also drops the ordinal, as "first" would contradict the others being home already.
    case LevelEndCause::Kind::RaceDecided:
        return cause.place > 1 ? "The others got home first: you were " + PlaceOrdinal(cause.place)
                               : "The others got home first!";
    case LevelEndCause::Kind::Unknown:
        break;
    }
    return "";
}
