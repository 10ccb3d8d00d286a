// A race course as data: the centre line of the course through a few control points (the
// builder smooths it and puts sensors and waypoints along it), where the lap lines and speed
// pads sit as shares of the lap, the opponents and their pace, and the course's scenery.
// Used by the boat races (levels 3, 9, 12) and the car race (level 6).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/racing/PaceBand.h"

namespace scenes {

struct RaceOpponent {
    std::string name;
    // AI driver skill 0..1 and the top speed it aims for at full skill (m/s).
    float skill;
    float topSpeed;
    float cornerSpeed;
    engine::Color color;
    // Its lane: metres to the right of the course line (negative: left). Opponents spread
    // across the course leave a way past them.
    float lane;
};

// A prop of the course's scenery (an island, a rock, a tree) at a ground point.
struct RaceProp {
    enum class Kind { Island, Rock, Tree, Buoy, Tyres, Cone } kind;
    engine::Vec2 at;
    float size;
};

struct RaceLayout {
    int level;
    // The course's centre line, a closed loop driven in this order; point 0 is on the
    // start/finish line.
    std::vector<engine::Vec2> controlPoints;
    // Height of the course (the water level, or the road top) in metres.
    float height = 0;
    // Where a starting vehicle's origin stands above the course.
    float standHeight = 0.05f;
    // Width of the lap lines across the course (m).
    float lineWidth = 20;
    // Sensors and waypoints every this many metres along the smoothed line.
    float spacing = 6;
    int laps = 2;
    // Where the lap lines sit, as shares of the lap from the start/finish line: the game's
    // lap guard needs them in this order.
    float reseterAt = 0.15f;
    float midlineAt = 0.5f;
    float postFinishAt = 0.8f;
    // Speed pads, as shares of the lap, and their sideways offset from the centre line (m).
    struct Pad {
        float at;
        float offset;
    };
    std::vector<Pad> pads;
    std::vector<RaceOpponent> opponents;
    // How far the opponents give way to the player and press on behind (their skill sets the
    // pace the band is a share of).
    PaceBand pace;
    // Game seconds after the first opponent is home before a race the player cannot win ends.
    float decidedDelay = 4;
    std::vector<RaceProp> props;
    // Buoys mark both edges of the course (open water has no road to follow).
    bool buoyLanes = false;
    // Where the player starts, when the scene already has its own start for the level (the
    // opponents then line up in rows ahead of it); otherwise the player starts at the back of
    // the grid just past the line.
    std::optional<engine::Vec3> playerStart;
    // Grid: metres between rows (side by side, each opponent starts in its own lane).
    float gridRow = 2.4f;
};

} // namespace scenes
