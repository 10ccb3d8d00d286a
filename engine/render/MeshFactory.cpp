/*
 * Builds the positions, normals, uvs and indices of simple solids and hands them over as a Mesh.
 * Each shape function fills a local Builder, clamping its counts first where it has any, and ends
 * with finish. Sphere and capsule are lists of latitude rings for lathe, the cylinder is a
 * one-band grid plus two caps, and plane and torus are single grids. For a triangle a, b, c the
 * product (b - a) x (c - a) points along the normals. Closed sweeps repeat their first vertices
 * after a full turn, so u can reach 1 there instead of jumping back to 0.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Positions, normals and uvs grow together through vertex, so one index picks the same vertex in
// all three.
struct Builder {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Grid rows laid out as (columns + 1) vertices each. `flip` chooses the winding so the
    // triangles face along the normals given to the vertices.
    void grid(std::uint32_t first, int columns, int rows, bool flip) {
        // A row of n cells has n + 1 vertices, so the vertex across in the next row is one stride
        // further. With first 0 and 10 columns, the cell at row 1, column 2 has i0 = 13, i1 = 14,
        // i3 = 24 and i2 = 25.
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::uint32_t i0 =
                    first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                const std::uint32_t i1 = i0 + 1, i3 = i0 + stride, i2 = i3 + 1;
                // The flip is for layouts where column direction x row direction points against
                // the normals. On the plane that product is x cross z = -y, so the reversed order
                // i0, i2, i1 is what faces up.
                if (flip) {
                    triangle(i0, i2, i1);
                    triangle(i0, i3, i2);
                } else {
                    triangle(i0, i1, i2);
                    triangle(i0, i2, i3);
                }
            }
    }
    // Moves the arrays out, so it must be the last call on a Builder.
    MeshPtr finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->setVertices(std::move(positions));
        mesh->setNormals(std::move(normals));
        mesh->setUvs(std::move(uvs));
        mesh->setIndices(std::move(indices));
        return mesh;
    }
};

struct Latitude {
    float theta;   // 0 at the top pole, pi at the bottom
    float yOffset; // lifts a hemisphere to the end of a capsule
};

// Rings of latitude swept around y, joined top to bottom; triangles that collapse onto a
// pole are left out.
void lathe(Builder& b, const std::vector<Latitude>& rings, float radius, int segments) {
    // Needs at least one ring and a segment count above zero, which the callers ensure by
    // clamping. Indices start from here, so a sweep can follow vertices already in the builder.
    const auto first = static_cast<std::uint32_t>(b.positions.size());
    // v follows height rather than angle, from 1 at the top to 0 at the bottom. The default
    // capsule gives 1 and -1 here, so its upper equator at y = 0.5 gets v = 0.75.
    const float top = rings.front().yOffset + radius, bottom = rings.back().yOffset - radius;
    for (const Latitude& ring : rings) {
        const float st = std::sin(ring.theta), ct = std::cos(ring.theta);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * math::pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{st * std::cos(phi), ct, st * std::sin(phi)};
            const Vec3 p = n * radius + Vec3{0, ring.yOffset, 0};
            b.vertex(p, n,
                     {static_cast<float>(s) / static_cast<float>(segments), (p.y - bottom) / (top - bottom)});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        // All vertices of a pole ring share one point, so the triangle with an edge along that
        // ring has no area. The test uses a threshold because the sine of a float pi is not
        // exactly zero. The default sphere ends up with 2 * 24 * 16 - 2 * 24 = 720 triangles.
        const bool topPole = std::sin(rings[r].theta) < 1e-6f;
        const bool bottomPole = std::sin(rings[r + 1].theta) < 1e-6f;
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t i0 =
                first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            if (!topPole) b.triangle(i0, i1, i2);
            if (!bottomPole) b.triangle(i1, i3, i2);
        }
    }
}

// A flat disc at height y facing up or down.
void cap(Builder& b, float radius, float y, bool up, int segments) {
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    // The disc gets vertices of its own even where it meets a wall, because its flat normal
    // differs from the wall's.
    const std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    const auto rim = static_cast<std::uint32_t>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.0f * math::pi * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(phi), si = std::sin(phi);
        b.vertex({c * radius, y, si * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * si});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = rim + static_cast<std::uint32_t>(s), next = a + 1;
        // The rim runs from +x towards +z, and z cross x is +y, so centre, next, a faces up and
        // the swapped order faces down.
        if (up)
            b.triangle(centre, next, a);
        else
            b.triangle(centre, a, next);
    }
}

} // namespace

MeshPtr MeshFactory::cube(const Vec3& size) {
    Builder b;
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 n, u, v; // u x v = n, so (0, 1, 2) faces out
    };
    const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (const Face& f : faces) {
        const auto first = static_cast<std::uint32_t>(b.positions.size());
        const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Each corner is n ± u ± v scaled per axis by the half size. For size (2, 4, 6) the first
        // corner of the +x face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3). The normal needs no
        // correction, since scaling along the axes does not tilt these faces.
        for (const Vec2& c : corners)
            b.vertex((f.n + f.u * c.x + f.v * c.y) * h, f.n, {(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        b.triangle(first, first + 1, first + 2);
        b.triangle(first, first + 2, first + 3);
    }
    return b.finish("Cube");
}

MeshPtr MeshFactory::sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // With a single band both of its rings would be poles, and lathe would leave out every
    // triangle.
    rings = std::max(rings, 2);
    std::vector<Latitude> lat;
    for (int r = 0; r <= rings; ++r)
        lat.push_back({math::pi * static_cast<float>(r) / static_cast<float>(rings), 0});
    Builder b;
    lathe(b, lat, radius, segments);
    return b.finish("Sphere");
}

MeshPtr MeshFactory::cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float half = height * 0.5f;
    const auto first = static_cast<std::uint32_t>(b.positions.size());
    // The bottom row has to come first: the flipped grid below faces outward only when rows rise
    // along +y.
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? -half : half;
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * math::pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::cos(phi), 0, std::sin(phi)};
            b.vertex(n * radius + Vec3{0, y, 0}, n,
                     {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(row)});
        }
    }
    b.grid(first, segments, 1, true);
    cap(b, radius, half, true, segments);
    cap(b, radius, -half, false, segments);
    return b.finish("Cylinder");
}

MeshPtr MeshFactory::capsule(float radius, float height, int segments, int hemisphereRings) {
    segments = std::max(segments, 3);
    hemisphereRings = std::max(hemisphereRings, 1);
    // Half the length of the straight wall: 2 * 0.5 - 0.5 = 0.5 with the defaults. A height below
    // twice the radius gives 0, which leaves a sphere of the given radius.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Latitude> lat;
    for (int k = 0; k <= hemisphereRings; ++k)
        lat.push_back(
            {0.5f * math::pi * static_cast<float>(k) / static_cast<float>(hemisphereRings), straight});
    // k = 0 repeats the equator at the lower offset, and the band lathe draws between the two
    // equators is the straight wall.
    for (int k = 0; k <= hemisphereRings; ++k)
        lat.push_back({0.5f * math::pi * (1.0f + static_cast<float>(k) / static_cast<float>(hemisphereRings)),
                       -straight});
    Builder b;
    lathe(b, lat, radius, segments);
    return b.finish("Capsule");
}

MeshPtr MeshFactory::plane(float size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    for (int j = 0; j <= subdivisions; ++j)
        for (int i = 0; i <= subdivisions; ++i) {
            // The uvs also place the vertex, shifted by a half to centre the plane: with size 10,
            // u = 0.1 lies at x = -4.
            const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            b.vertex({(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
        }
    b.grid(0, subdivisions, subdivisions, true);
    return b.finish("Plane");
}

MeshPtr MeshFactory::torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    Builder b;
    for (int t = 0; t <= sides; ++t) {
        // psi turns around the tube, starting at its outer edge, and phi turns around y. With the
        // defaults and phi = 0, psi = 0 lies at x = 0.7 and psi = pi at x = 0.3.
        const float psi = 2.0f * math::pi * static_cast<float>(t) / static_cast<float>(sides);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * math::pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::cos(psi) * std::cos(phi), std::sin(psi), std::cos(psi) * std::sin(phi)};
            const Vec3 ring{std::cos(phi) * majorRadius, 0, std::sin(phi) * majorRadius};
            b.vertex(ring + n * minorRadius, n,
                     {static_cast<float>(s) / static_cast<float>(segments),
                      static_cast<float>(t) / static_cast<float>(sides)});
        }
    }
    b.grid(0, segments, sides, true);
    return b.finish("Torus");
}

} // namespace engine
