// The water of a scene: a level with small travelling waves. Its height function is the one
// truth shared by the boats' buoyancy and the water's render mesh, which it bends to match.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshFilter;
}

namespace kits::vehicles {

struct WaveSettings {
    float level = 0;
    // Two crossing swells; heights in metres, lengths in metres, speeds in m/s.
    float height1 = 0.08f, length1 = 9, speed1 = 1.5f;
    float height2 = 0.05f, length2 = 5.5f, speed2 = 1.1f;
};

class WaterSurface : public engine::Behaviour {
public:
    WaveSettings waves;
    // The water's render mesh (a flat grid in this object's frame), bent to the waves each
    // frame; may be empty.
    engine::Ref<engine::MeshFilter> mesh;

    // Water height at a world point at game time `seconds`.
    float heightAt(float x, float z, double seconds) const;
    // At the current game time.
    float heightAt(const engine::Vec3& point) const;

    // The scene's water: the first active one (boats find theirs through it).
    static WaterSurface* find(engine::Host& host);

protected:
    void update() override;
};

} // namespace kits::vehicles
