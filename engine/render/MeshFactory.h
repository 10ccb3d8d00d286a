// Built-in shapes made in code: cube, sphere, cylinder, capsule, plane and torus, each
// centred on the origin with outward normals and uvs.
#pragma once

#include "engine/render/Mesh.h"

namespace engine {

class MeshFactory {
public:
    // An axis-aligned box, 24 vertices so each face has its own normals and uvs.
    static MeshPtr cube(const Vec3& size = {1, 1, 1});
    // Latitude-longitude sphere; `rings` runs pole to pole, `segments` around y.
    static MeshPtr sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Upright along y, closed with caps.
    static MeshPtr cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Upright along y; `height` is the total, end to end (at least twice the radius).
    static MeshPtr capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                           int hemisphereRings = 8);
    // Lying in x-z, facing up (+y).
    static MeshPtr plane(float size = 10.0f, int subdivisions = 10);
    // Ring around y: `majorRadius` to the centre of the tube, `minorRadius` of the tube.
    static MeshPtr torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int segments = 32,
                         int sides = 16);
};

} // namespace engine
