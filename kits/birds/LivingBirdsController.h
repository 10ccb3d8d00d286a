// The bird-flock controller (the scenes' "_livingBirdsController"): spawns its flock as
// children when it starts and flies it every frame by its settings. Birds steer apart, along
// and together with their neighbours (found through a spatial grid), stay in their box and
// above the ground, may land on the given spots for a while, and scatter from a tagged
// vehicle that comes close. Runs on game time; the flock goes with the controller's object.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/SeededRandom.h"
#include "kits/birds/Bird.h"
#include "kits/birds/FlockSettings.h"
#include "kits/birds/SpatialGrid.h"

namespace kits::birds {

class LivingBirdsController : public engine::Behaviour {
public:
    static constexpr const char* objectName = "_livingBirdsController";

    // Settings that contradict themselves are made consistent (see sanitised).
    explicit LivingBirdsController(FlockSettings settings = {}) : settings_(sanitised(std::move(settings))) {}
    // A negative box is turned the right way out, the top speed is at least the lowest, the
    // neighbour radius is at least 10 cm, and the longest perch at least the shortest.
    static FlockSettings sanitised(FlockSettings settings);

    const FlockSettings& settings() const { return settings_; }
    const std::vector<Bird>& birds() const { return birds_; }
    // World positions, one per bird, as of the last step.
    const std::vector<engine::Vec3>& positions() const { return positions_; }
    // Moves the flock on by `seconds` (the frame's update calls it with the frame time).
    void step(float seconds);

protected:
    void start() override;
    void update() override;

private:
    void spawn();
    engine::Vec3 flockSteer(std::size_t index) const;
    engine::Vec3 boundsSteer(const engine::Vec3& p) const;
    void perchOrLand(std::size_t index, float dt);
    void scatter(const std::vector<engine::Vec3>& scarers);
    void keepApart();
    void keepInside(std::size_t index);
    void pose(std::size_t index, float dt);
    bool spotTaken(int spot) const;

    FlockSettings settings_;
    std::vector<Bird> birds_;
    std::vector<engine::Vec3> positions_;
    std::vector<engine::Vec3> scarers_;
    SpatialGrid grid_;
    engine::SeededRandom random_;
};

} // namespace kits::birds
