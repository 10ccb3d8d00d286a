// Builds a race from its layout, for any vehicle of the kit: the position tracker's sensors and
// storage, the four kinds of lap lines in the order the lap guard needs, the speed pads, the
// starting grid with the opponents (made by the scene's vehicle factory) and their AI drivers,
// navigation agents and tracker parts, the position markers, the three intro cameras and the
// race start. Also the race read-outs on the gameplay canvas and the tracker parts of the
// player's vehicle, which every race of a scene shares.
//
// Names made (tests find them so): on the canvas "RaceHud" > "Counter", "LapsText" ("Count"),
// "PositionText" ("Place", "TrackerLap"); under a level's root "Rankline_Storage" (with
// "Sensor 1".. under it), "RacingGameplay", "FinishLine", "Reseter", "Midline", "PostFinish",
// "Pad 1"..., "CourseBuoys" and "CourseArrows" (boat courses), "StartMarker", "IntroCamera 0".."2", "StartRace",
// "PositionMarkers", "RacePace", "RaceReferee" and the opponents by their names, each with a "NavigationAgent" child that
// holds the course's waypoints (the sensors' places, start/finish line first).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Host.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "scenes/race/CourseLine.h"
#include "scenes/race/RaceLayout.h"

class StartRace;
class Rankline_Storage;
class Rankline_Position;
class Rankline_Lap;
class RacingGameplay;
class PlayerBehaviour;
class RaceReferee;

namespace scenes {

struct RaceHud {
    engine::Object* counter = nullptr;
    engine::Object* lapsText = nullptr;
    // The game's own lap count ("2/1": total first), under lapsText.
    engine::Text* lapCount = nullptr;
    engine::Object* positionText = nullptr;
    engine::Text* place = nullptr;
    engine::Text* trackerLap = nullptr;
};
RaceHud buildRaceHud(engine::Object& canvas);

// The player's vehicle as a racer: its tracker parts and read-outs and its place plane.
struct PlayerRacer {
    engine::Object* vehicle = nullptr;
    Rankline_Position* position = nullptr;
    Rankline_Lap* lap = nullptr;
    PlayerBehaviour* racer = nullptr;
    engine::Object* placePlane = nullptr;
    // The five tracker parts, for a scene whose set-up switches them on (the car scene).
    std::vector<engine::Component*> trackerParts;
};
// `markerHeight`: where the floating place plane hangs above the vehicle.
PlayerRacer equipPlayerRacer(engine::Host& host, engine::Object& vehicle, const RaceHud& hud, int laps,
                             float markerHeight, bool trackerEnabled);

// Makes one opponent's vehicle under `parent` at the pose; the builder adds the racing parts.
using OpponentFactory = std::function<engine::Object&(const RaceOpponent& opponent, int index,
                                                      const engine::Vec3& position, const engine::Quat& rotation,
                                                      engine::Transform& parent)>;

struct RaceParts {
    StartRace* start = nullptr;
    Rankline_Storage* storage = nullptr;
    RacingGameplay* laps = nullptr;
    RaceReferee* referee = nullptr;
    std::vector<engine::Object*> opponents;
    // The player's starting pose (the set-up controller's level position marker).
    engine::Object* startMarker = nullptr;
    CourseLine line{{}, 0, 1};
};
RaceParts buildRace(engine::Host& host, const RaceLayout& layout, engine::Object& levelRoot, const PlayerRacer& player,
                    const RaceHud& hud, const OpponentFactory& makeOpponent, float markerHeight);

} // namespace scenes
