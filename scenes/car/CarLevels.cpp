#include "scenes/car/CarLevels.h"

namespace scenes::levels {

namespace {

using V = engine::Vec3;

// A marker stands as high as the car's origin does.
constexpr float kStand = kCarStandHeight;

std::vector<CarLevel> build() {
    std::vector<CarLevel> levels;

    // Level 1, the back garden: an easy S round the flower beds to a goal by the house, off to
    // the right of the start, so the way has to be steered (straight on ends at the house wall);
    // one pad on the straight, one low ramp, two slow balls rolling well beside the way.
    levels.push_back(CarLevel{
        .level = 1,
        .start = {V{0, kStand, -37}, 0},
        .route = {V{0, 0, -37}, V{0, 0, -22}, V{8, 0, -10}, V{8, 0, 4}, V{-4, 0, 16}, V{-6, 0, 28}, V{2, 0, 37},
                  V{11, 0, 38}},
        .rings = {V{0, 0, -28}, V{4.44f, 0, -15.34f}, V{8, 0, 1.58f}, V{0.52f, 0, 11.48f}, V{-5.09f, 0, 22.52f},
                  V{0.94f, 0, 35.8f}, V{8, 0, 37.67f}},
        .checkpoints = {V{0, 0, -24}, V{4.06f, 0, 7.94f}, V{-3.05f, 0, 31.32f}},
        .pads = {{V{8, 0, -5}, 0}},
        .ramps = {{V{-4.17f, 0, 17.0f}, -9.46f, 2.5f, 3, 0.25f}},
        .enemies = {{{V{-10, 0.5f, -2}, V{-2, 0.5f, -2}}, 1.5f, 0, 0.5f},
                    {{V{10, 0.5f, 26}, V{16, 0.5f, 26}}, 1.2f, 0.5f, 0.5f}},
        .goal = {V{11, 1.5f, 38}, V{2, 3, 10}},
    });

    // Level 4, the park: a longer loop round the pond with two pads, a ramp and three balls
    // patrolling well beside the way (9 m off it, past a child's wobble).
    levels.push_back(CarLevel{
        .level = 4,
        .start = {V{-40, kStand, -40}, 0},
        .route = {V{-40, 0, -40}, V{-40, 0, -15}, V{-28, 0, -2}, V{-8, 0, -2}, V{4, 0, -14}, V{20, 0, -14},
                  V{32, 0, -2}, V{32, 0, 20}, V{18, 0, 34}, V{0, 0, 34}, V{-10, 0, 34}},
        .rings = {V{-40, 0, -27}, V{-34, 0, -8.5f}, V{-14, 0, -2}, V{-2, 0, -8}, V{15, 0, -14}, V{26, 0, -8},
                  V{32, 0, 9}, V{25, 0, 27}, V{8, 0, 34}},
        .checkpoints = {V{-40, 0, -18}, V{-8, 0, -2}, V{32, 0, 14}, V{18, 0, 34}},
        .pads = {{V{-22, 0, -2}, 90}, {V{32, 0, 3}, 0}},
        .ramps = {{V{8, 0, -14}, 90, 3, 3, 0.3f}},
        .enemies = {{{V{-26, 0.5f, 7}, V{-10, 0.5f, 7}}, 2, 0, 0.5f},
                    {{V{41, 0.5f, -4}, V{41, 0.5f, 16}}, 2.5f, 0.3f, 0.5f},
                    {{V{10, 0.6f, 43}, V{22, 0.6f, 43}}, 2, 0.6f, 0.6f}},
        .goal = {V{-9, 1.5f, 34}, V{2, 3, 6}},
    });

    // Level 6, the race circuit: until the race arrives, one lap of the oval to the line.
    levels.push_back(CarLevel{
        .level = 6,
        .start = {V{-14, kStand, -30}, 90},
        .route = {V{-14, 0, -30}, V{25, 0, -30}, V{35, 0, -24}, V{38, 0, -12}, V{38, 0, 12}, V{35, 0, 24},
                  V{25, 0, 30}, V{-25, 0, 30}, V{-35, 0, 24}, V{-38, 0, 12}, V{-38, 0, -12}, V{-35, 0, -24},
                  V{-25, 0, -30}, V{-19, 0, -30}},
        .rings = {V{0, 0, -30}, V{38, 0, 0}, V{0, 0, 30}, V{-38, 0, 0}, V{-30, 0, -27}},
        .checkpoints = {V{38, 0, -6}, V{-38, 0, 6}},
        .pads = {{V{10, 0, -30}, 90}, {V{-10, 0, 30}, -90}},
        .ramps = {},
        .enemies = {},
        .goal = {V{-20, 1.5f, -30}, V{2, 3, 8}},
        .drawRoad = false,
    });

    // Level 7, the park again, the other way round: three pads, two ramps and five balls beside
    // the way (the one by the first straight rolls up to the road and back, never onto it, so
    // the level opens fairly).
    levels.push_back(CarLevel{
        .level = 7,
        .start = {V{40, kStand, -40}, -90},
        .route = {V{40, 0, -40}, V{10, 0, -40}, V{-6, 0, -30}, V{-6, 0, -12}, V{-20, 0, 0}, V{-20, 0, 16},
                  V{-6, 0, 26}, V{14, 0, 26}, V{26, 0, 14}, V{26, 0, -2}, V{42, 0, -16}},
        .rings = {V{25, 0, -40}, V{2, 0, -35}, V{-6, 0, -21}, V{-13, 0, -6}, V{-20, 0, 8}, V{-13, 0, 21},
                  V{4, 0, 26}, V{20, 0, 20}, V{26, 0, 6}, V{34, 0, -9}},
        .checkpoints = {V{14, 0, -40}, V{-6, 0, -16}, V{-20, 0, 12}, V{10, 0, 26}, V{26, 0, 2}},
        .pads = {{V{-6, 0, -26}, 0}, {V{0, 0, 26}, 90}, {V{30, 0, -5.5f}, 131}},
        .ramps = {{V{-20, 0, 2}, 0, 3, 3, 0.35f}, {V{26, 0, 11}, 180, 3, 3, 0.3f}},
        .enemies = {{{V{18, 0.6f, -50}, V{18, 0.6f, -45}}, 1.5f, 0, 0.6f},
                    {{V{-15, 0.5f, -28}, V{-15, 0.5f, -12}}, 2.5f, 0.5f, 0.5f},
                    {{V{-29, 0.5f, 2}, V{-29, 0.5f, 16}}, 2.5f, 0.2f, 0.5f},
                    {{V{0, 0.5f, 38}, V{14, 0.5f, 38}}, 3, 0.7f, 0.5f},
                    {{V{35, 0.5f, 16}, V{35, 0.5f, 2}}, 2.5f, 0, 0.5f}},
        .goal = {V{42, 1.5f, -16}, V{4, 3, 4}},
    });

    // Level 10, the living room: the longest way, under the coffee table and round the sofa,
    // three pads, two ramps and six balls, two of them rolling up toward the road and back.
    levels.push_back(CarLevel{
        .level = 10,
        .start = {V{-40, kStand, 40}, 180},
        .route = {V{-40, 0, 40}, V{-40, 0, 14}, V{-30, 0, 2}, V{-12, 0, 2}, V{-4, 0, -10}, V{-4, 0, -30},
                  V{10, 0, -40}, V{28, 0, -40}, V{38, 0, -28}, V{38, 0, -8}, V{24, 0, 4}, V{10, 0, 4},
                  V{10, 0, 20}, V{24, 0, 32}, V{43, 0, 32}},
        .rings = {V{-40, 0, 26}, V{-35, 0, 8}, V{-20, 0, 2}, V{-4, 0, -20}, V{19, 0, -40}, V{38, 0, -18},
                  V{17, 0, 4}, V{10, 0, 13}, V{17, 0, 26}, V{36, 0, 32}},
        .checkpoints = {V{-40, 0, 20}, V{-8, 0, -4}, V{2, 0, -34.3f}, V{38, 0, -24}, V{10, 0, 16.5f}, V{30, 0, 32}},
        .pads = {{V{-40, 0, 34}, 180}, {V{14, 0, -40}, 90}, {V{38, 0, -14}, 0}},
        .ramps = {{V{-4, 0, -14}, 180, 3, 3, 0.35f}, {V{10, 0, 8}, 0, 3, 3, 0.3f}},
        .enemies = {{{V{-51, 0.5f, 14}, V{-51, 0.5f, 36}}, 3, 0, 0.5f},
                    {{V{7, 0.5f, -12}, V{7, 0.5f, -28}}, 3, 0.5f, 0.5f},
                    {{V{51, 0.5f, -26}, V{51, 0.5f, -10}}, 3, 0.3f, 0.5f},
                    {{V{18, 0.5f, 13}, V{18, 0.5f, 17}}, 2, 0, 0.5f},
                    {{V{20, 0.6f, -51}, V{20, 0.6f, -48}}, 2, 0, 0.6f},
                    {{V{-3, 0.6f, 10}, V{3, 0.6f, 10}}, 1.5f, 0.5f, 0.6f}},
        .goal = {V{43, 1.5f, 32}, V{2, 3, 6}},
    });
    return levels;
}

} // namespace

const std::vector<CarLevel>& carLevels() {
    static const std::vector<CarLevel> levels = build();
    return levels;
}

const CarLevel* carLevel(int level) {
    for (const CarLevel& l : carLevels())
        if (l.level == level) return &l;
    return nullptr;
}

} // namespace scenes::levels
