#include "scenes/boat/BoatRaceLayouts.h"

namespace scenes {

namespace {

using Kind = RaceProp::Kind;

constexpr engine::Color kCoral{1.0f, 0.45f, 0.35f, 1};
constexpr engine::Color kLime{0.55f, 0.85f, 0.25f, 1};
constexpr engine::Color kViolet{0.62f, 0.40f, 0.90f, 1};
constexpr engine::Color kOrange{1.0f, 0.62f, 0.12f, 1};

// Level 3: an easy oval (about 250 m a lap) round one island; opponents well below the
// player's boat's 8 m/s.
RaceLayout level3() {
    RaceLayout l;
    l.level = 3;
    l.controlPoints = {{0, -38}, {30, -38}, {45, -22}, {45, 8},  {30, 26},
                       {0, 30},  {-30, 26}, {-45, 8},  {-45, -22}, {-30, -38}};
    l.pads = {{0.28f, 0}, {0.78f, 0}};
    l.opponents = {{"Bubbles", 0.35f, 8.4f, 6.2f, kCoral, -2.2f},
                   {"Splash", 0.45f, 8.4f, 6.2f, kLime, 2.2f},
                   {"Ripple", 0.55f, 8.4f, 6.2f, kViolet, -1.2f}};
    // The first race: they settle well behind a steady boat and wait longest for a slip.
    l.pace = {.lead = 12, .stiffness = 0.04f, .followSeconds = 8, .slowest = 0.45f, .fastest = 1.05f};
    l.buoyLanes = true;
    l.props = {{Kind::Island, {0, -4}, 16}, {Kind::Tree, {-4, -2}, 1.0f}, {Kind::Tree, {5, -8}, 1.2f},
               {Kind::Rock, {8, 4}, 1.5f}};
    return l;
}

// Level 9: a kidney (about 340 m) with an S through a chicane on the far side; livelier
// opponents.
RaceLayout level9() {
    RaceLayout l;
    l.level = 9;
    l.controlPoints = {{-8, -56}, {24, -56}, {48, -44}, {56, -20}, {44, 0},   {24, 4},    {16, 20},   {28, 40},
                       {16, 56},  {-12, 58}, {-36, 44}, {-40, 20}, {-28, 0},  {-44, -20}, {-40, -44}};
    l.pads = {{0.05f, 0}, {0.38f, 1.5f}, {0.62f, 0}};
    l.opponents = {{"Bubbles", 0.5f, 9.0f, 6.2f, kCoral, -2.2f},
                   {"Splash", 0.6f, 9.0f, 6.2f, kLime, 2.2f},
                   {"Ripple", 0.7f, 9.0f, 6.2f, kViolet, -1.2f}};
    l.pace = {.lead = 10, .stiffness = 0.04f, .followSeconds = 7, .slowest = 0.4f, .fastest = 1.05f};
    l.buoyLanes = true;
    l.props = {{Kind::Island, {0, -22}, 18}, {Kind::Island, {-6, 30}, 12}, {Kind::Rock, {36, 20}, 2.5f},
               {Kind::Rock, {-16, 8}, 2},    {Kind::Tree, {-2, -20}, 1.2f}, {Kind::Tree, {-6, 28}, 1}};
    return l;
}

// Level 12: the longest course (about 350 m), a double loop through the middle of the lake
// with two hairpins; four opponents, the quickest close to the player's pace. Drawn at 0.8 of
// the size it was first laid out at, so a child's two laps stay within a few minutes.
RaceLayout level12() {
    constexpr float kScale = 0.8f;
    RaceLayout l;
    l.level = 12;
    l.controlPoints = {{0, -54},  {24, -54}, {48, -45}, {57, -24},  {45, -6},  {24, -12}, {12, 0},
                       {24, 15},  {48, 21},  {54, 42},  {36, 57},   {12, 51},  {0, 36},   {-12, 51},
                       {-36, 57}, {-54, 42}, {-48, 21}, {-24, 15},  {-12, 0},  {-24, -12}, {-45, -6},
                       {-57, -24}, {-48, -45}, {-24, -54}};
    l.lineWidth = 16;
    l.pads = {{0.02f, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}};
    l.opponents = {{"Bubbles", 0.6f, 8.8f, 5.8f, kCoral, -2.4f},
                   {"Splash", 0.7f, 8.8f, 5.8f, kLime, 2.4f},
                   {"Ripple", 0.8f, 8.8f, 5.8f, kViolet, -1.2f},
                   {"Wave", 0.9f, 8.8f, 5.8f, kOrange, 1.2f}};
    l.pace = {.lead = 8, .stiffness = 0.04f, .followSeconds = 6, .slowest = 0.36f, .fastest = 1.05f};
    l.buoyLanes = true;
    l.props = {{Kind::Island, {30, -28}, 8},  {Kind::Island, {-30, -28}, 8}, {Kind::Island, {30, 36}, 10},
               {Kind::Island, {-30, 36}, 10}, {Kind::Rock, {0, 12}, 2},       {Kind::Rock, {0, -14}, 2},
               {Kind::Tree, {30, -28}, 1.2f}, {Kind::Tree, {-30, -28}, 1.2f}, {Kind::Tree, {30, 36}, 1}};
    for (engine::Vec2& p : l.controlPoints) p *= kScale;
    // The islands shrink a little more than the course, so they keep clear of its width.
    for (RaceProp& p : l.props) {
        p.at *= kScale;
        p.size *= p.kind == Kind::Island ? kScale * 0.75f : kScale;
    }
    return l;
}

} // namespace

const RaceLayout& boatRaceLayout(int level) {
    static const RaceLayout l3 = level3(), l9 = level9(), l12 = level12();
    if (level == 9) return l9;
    if (level == 12) return l12;
    return l3;
}

} // namespace scenes
