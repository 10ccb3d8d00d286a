// Built-in shapes are closed the right way round, and custom vertex lists are checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

// Checks generated shapes for size, unit normals, texture coordinates and winding, then the normal
// calculation and the refusal of bad lists on hand-built meshes. The shapes run through one table
// and one loop, so a new shape needs only a row. The other tests fill a Mesh with vertices first
// and indices second, because indices, normals and uvs are checked against the vertices already
// there.
TEST(MeshFactoryTest, ShapesFaceOutwardWithUnitNormalsAndTheExpectedBounds) {
    struct Case {
        const char* name;
        std::function<MeshPtr()> make;
        // Half sizes: the capsule's 3 is its full height including the caps, giving 1.5, and the
        // torus reaches 1 + 0.25 = 1.25 from its centre.
        Vec3 extents;
    };
    const Case cases[] = {
        {"cube",
         [] {
             return MeshFactory::cube({2, 1, 4});
         },
         {1, 0.5f, 2}},
        {"sphere", [] { return MeshFactory::sphere(1.5f, 20, 12); }, {1.5f, 1.5f, 1.5f}},
        {"cylinder", [] { return MeshFactory::cylinder(0.5f, 2, 16); }, {0.5f, 1, 0.5f}},
        {"capsule", [] { return MeshFactory::capsule(0.5f, 3, 16, 6); }, {0.5f, 1.5f, 0.5f}},
        {"plane", [] { return MeshFactory::plane(10, 4); }, {5, 0, 5}},
        {"torus", [] { return MeshFactory::torus(1, 0.25f, 24, 12); }, {1.25f, 0.25f, 1.25f}},
    };
    for (const Case& c : cases) {
        MeshPtr m = c.make();
        ASSERT_GT(m->triangleCount(), 0u) << c.name;
        ASSERT_EQ(m->normals().size(), m->vertexCount()) << c.name;
        ASSERT_EQ(m->uvs().size(), m->vertexCount()) << c.name;
        EXPECT_NEAR(glm::length(m->bounds().extents - c.extents), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(glm::length(m->bounds().center), 0.0f, 1e-4f) << c.name;
        for (const Vec3& n : m->normals())
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name;
        for (const Vec2& uv : m->uvs())
            ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << c.name;
        const auto& v = m->vertices();
        const auto& idx = m->indices();
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            // The cross product's direction follows the winding and its length is twice the area,
            // so zero means a collapsed triangle.
            const Vec3 face = glm::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            ASSERT_GT(glm::length(face), 0.0f) << c.name << ": no collapsed triangles";
            // Left unnormalised, since only the sign of the dot product is used.
            const Vec3 n = m->normals()[idx[t]] + m->normals()[idx[t + 1]] + m->normals()[idx[t + 2]];
            ASSERT_GT(glm::dot(face, n), 0.0f) << c.name << " triangle " << t / 3 << " winds inward";
        }
    }
}

TEST(MeshFactoryTest, RecalculatedNormalsMatchTheSphereAndAreaWeighting) {
    MeshPtr sphere = MeshFactory::sphere(2, 32, 16);
    // Copied, because the next call overwrites the normals in the mesh.
    const std::vector<Vec3> analytic = sphere->normals();
    sphere->recalculateNormals();
    // Seam and pole vertices are duplicated, so they only see their own side's triangles
    // (and one pole vertex of each ring belongs to none).
    for (std::uint32_t i : sphere->indices())
        ASSERT_GT(glm::dot(analytic[i], sphere->normals()[i]), 0.9f) << i;

    // A vertex shared by a large and a small triangle leans toward the large one.
    Mesh m("wedge");
    // The large triangle's cross product is (0, 100, 0) and the small one's (1, 0, 0). Weighted by
    // area, y at vertex 0 is about 0.9999; with equal weights it would be about 0.71 and fail.
    m.setVertices({{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    ASSERT_TRUE(m.setIndices({0, 1, 2, 0, 3, 4}));
    m.recalculateNormals();
    EXPECT_GT(std::abs(m.normals()[0].y), 0.99f);
}

TEST(MeshTest, VertexListsThatDoNotFitAreRefusedAndTheMeshKeepsWhatItHad) {
    testsupport::TestHost host; // clears the log
    Mesh m("custom");
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
    ASSERT_TRUE(m.setIndices({0, 2, 1}));
    // Vertex 3 belongs to no triangle, yet the bounds include it.
    EXPECT_EQ(m.bounds().max(), Vec3(5, 5, 5));

    EXPECT_FALSE(m.setIndices({0, 1, 9}));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "index 9"));
    // Two indices make no whole triangle. The next two calls fail because their counts differ from
    // the four vertices.
    EXPECT_FALSE(m.setIndices({0, 1}));
    EXPECT_FALSE(m.setNormals({{0, 0, 1}}));
    EXPECT_FALSE(m.setUvs({{0, 0}, {1, 1}}));
    EXPECT_EQ(m.indices(), (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_TRUE(m.normals().empty());

    // Fewer vertices drop the indices that pointed past them.
    m.setVertices({{0, 0, 0}, {1, 0, 0}});
    // Only index 2 is out of range now, but the whole list goes, not just that entry.
    EXPECT_TRUE(m.indices().empty());
    EXPECT_EQ(m.bounds().size(), Vec3(1, 0, 0));
}

} // namespace
