#include "scenes/heli/HeliLevels.h"

#include "scenes/common/ToyShapes.h"

namespace scenes::levels {

namespace {

namespace colours = toy::colours;

HeliLevel level2() {
    // The beach, low and gentle: a lazy S along the shore that ends off to the left, so the goal
    // is not straight ahead of the start; one gun turret inside the bend.
    HeliLevel l;
    l.level = 2;
    l.environment = 1;
    l.start = {{0, 3.2f, -40}, 0};
    l.camera = l.start;
    l.route = {{0, 3.2f, -40}, {0, 4.2f, -28}, {6, 5, -16}, {12, 5.4f, -2},
               {10, 5.4f, 12}, {2, 5, 22},     {-10, 5, 30}};
    l.rings = {{0, 4.2f, -28}, {6, 5, -16}, {12, 5.4f, -2}, {10, 5.4f, 12}, {2, 5, 22}};
    l.checkpoints = {{3, 4.6f, -22}, {9, 5.2f, -9}, {11, 5.4f, 5}, {6, 5.2f, 17}};
    l.blocks = {
        {{-10, 1.5f, -6}, {4, 3, 4}, colours::yellow, false},
        {{24, 1.2f, 14}, {3, 2.4f, 3}, colours::orange, true},
        {{-9, 1.25f, 17}, {2, 2.5f, 2}, colours::red, true},
        {{22, 2, -24}, {5, 4, 3}, colours::wood, false},
    };
    // Its reach just touches the bend at the fourth ring: a first taste of the radar alarm.
    l.turrets = {{{-4, 0, 8}, TurretKind::Guns, 16}};
    l.goal = {{-10, 5, 30}, {3, 8, 10}};
    return l;
}

HeliLevel level5() {
    // The snowy hill: zigzag between pine trees and snowmen, a rocket turret and a gun turret.
    // The goal lies left of the start's straight line, and a pine stands across that line.
    HeliLevel l;
    l.level = 5;
    l.environment = 2;
    l.start = {{-36, 3.2f, -36}, 45};
    l.camera = l.start;
    l.route = {{-36, 3.2f, -36}, {-26, 4.2f, -26}, {-14, 5, -22},  {-2, 5.6f, -12}, {4, 4.6f, 2},
               {-4, 4.2f, 14},   {4, 5, 26},       {16, 5.6f, 32}, {26, 5, 38}};
    l.rings = {{-26, 4.2f, -26}, {-14, 5, -22}, {-2, 5.6f, -12}, {4, 4.6f, 2},
               {-4, 4.2f, 14},   {4, 5, 26},    {16, 5.6f, 32}};
    l.checkpoints = {{-20, 4.6f, -24}, {-8, 5.3f, -17}, {1, 5.1f, -5},
                     {0, 4.4f, 8},     {0, 4.6f, 20},   {10, 5.3f, 29}};
    l.blocks = {
        {{-22, 3.5f, -12}, {3, 7, 3}, colours::darkGreen, false},
        {{15, 3, 13}, {3, 6, 3}, colours::darkGreen, false},
        {{-14, 2, 4}, {2.5f, 4, 2.5f}, colours::white, true},
        {{14, 2, -26}, {2.5f, 4, 2.5f}, colours::white, true},
        {{-13, 2.5f, 30}, {3, 5, 3}, colours::darkGreen, false},
    };
    l.turrets = {{{16, 0, -14}, TurretKind::Rockets, 22}, {{-20, 0, 18}, TurretKind::Guns, 20}};
    l.goal = {{26, 5, 38}, {3, 8, 10}};
    return l;
}

HeliLevel level8() {
    // The beach again, high up: the rings hang above the sandcastle towers, three turrets below.
    // The tallest towers reach up beside the two low rings.
    HeliLevel l;
    l.level = 8;
    l.environment = 1;
    l.start = {{30, 13.2f, -38}, -45};
    l.camera = l.start;
    l.route = {{30, 13.2f, -38}, {22, 13.5f, -30}, {10, 14.5f, -24}, {0, 12, -14}, {-8, 11, -2},
               {-14, 13, 10},    {-8, 14.5f, 22},  {4, 14, 30},      {16, 13, 36}};
    l.rings = {{22, 13.5f, -30}, {10, 14.5f, -24}, {0, 12, -14}, {-8, 11, -2},
               {-14, 13, 10},    {-8, 14.5f, 22},  {4, 14, 30}};
    l.checkpoints = {{16, 14, -27}, {5, 13.3f, -19},  {-4, 11.5f, -8},
                     {-11, 12, 4},  {-11, 13.8f, 16}, {-2, 14.3f, 26}};
    l.blocks = {
        {{10, 5.5f, -10}, {5, 11, 5}, colours::yellow, false},
        {{-22, 4.5f, -4}, {4, 9, 4}, colours::yellow, false},
        {{2, 3, 14}, {4, 6, 4}, colours::orange, true},
        {{-24, 2.5f, 30}, {3, 5, 3}, colours::red, true},
        {{26, 4, 10}, {5, 8, 5}, colours::yellow, false},
    };
    l.turrets = {{{-4, 0, -30}, TurretKind::Rockets, 24},
                 {{-24, 0, 14}, TurretKind::Guns, 22},
                 {{14, 0, 22}, TurretKind::Rockets, 22}};
    l.goal = {{16, 13, 36}, {8, 8, 3}};
    return l;
}

HeliLevel level11() {
    // The bedroom, the longest and busiest: a loop round the room between toy-block towers,
    // four turrets, two of them with homing rockets. The towers keep clear of where a child
    // strays: beside the line, past its bends, and on the way to a turret that tracks it.
    HeliLevel l;
    l.level = 11;
    l.environment = 0;
    l.start = {{-38, 3.2f, -38}, 0};
    l.camera = l.start;
    l.route = {{-38, 3.2f, -38}, {-38, 4.2f, -24}, {-30, 5, -12}, {-18, 5.4f, -6}, {-6, 4, -10},
               {6, 4.4f, -20},   {18, 5, -14},     {24, 5.4f, 0}, {18, 4.6f, 12},  {6, 4.2f, 18},
               {-6, 5, 26},      {-18, 5.4f, 34},  {-30, 5, 38}};
    l.rings = {{-38, 4.2f, -24}, {-30, 5, -12},  {-18, 5.4f, -6}, {-6, 4, -10}, {6, 4.4f, -20}, {18, 5, -14},
               {24, 5.4f, 0},    {18, 4.6f, 12}, {6, 4.2f, 18},   {-6, 5, 26},  {-18, 5.4f, 34}};
    l.checkpoints = {{-34, 4.6f, -18}, {-24, 5.2f, -9}, {-12, 4.7f, -8}, {0, 4.2f, -15}, {12, 4.7f, -17},
                     {21, 5.2f, -7},   {21, 5, 6},      {12, 4.4f, 15},  {0, 4.6f, 22},  {-12, 5.2f, 30}};
    l.blocks = {
        {{-12, 3, -26}, {3, 6, 3}, colours::red, true},
        {{-12, 2.5f, 7}, {3, 5, 3}, colours::blue, false},
        {{12, 2, -6}, {3, 4, 3}, colours::yellow, true},
        {{12, 3, 28}, {4, 6, 4}, colours::green, false},
        {{-28, 1.5f, 26}, {3, 3, 3}, colours::purple, true},
        {{32, 2, -28}, {4, 4, 4}, colours::orange, false},
    };
    // Kept out of reach of the landing pad, so a new helicopter is not under fire at once.
    l.turrets = {{{-24, 0, -30}, TurretKind::Guns, 15},
                 {{0, 0, -32}, TurretKind::Rockets, 20},
                 {{34, 0, 8}, TurretKind::Rockets, 20},
                 {{0, 0, 34}, TurretKind::Guns, 18}};
    l.goal = {{-30, 5, 38}, {3, 8, 10}};
    return l;
}

} // namespace

const std::vector<HeliLevel>& heliLevels() {
    static const std::vector<HeliLevel> levels = {level2(), level5(), level8(), level11()};
    return levels;
}

const HeliLevel* heliLevel(int level) {
    for (const HeliLevel& l : heliLevels())
        if (l.level == level) return &l;
    return nullptr;
}

} // namespace scenes::levels
