// The GL copies of the engine's meshes: one vertex array per mesh, built on first use and again
// when the mesh's version moves on, freed once the mesh itself is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/desktop/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine {

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    // Without normals a mesh is drawn unlit (the shader sees zero normals).
    bool hasNormals = false;
};

class GlMeshCache {
public:
    // Vertex attribute slots shared with the surface shader.
    static constexpr GLuint positionSlot = 0;
    static constexpr GLuint normalSlot = 1;
    static constexpr GLuint uvSlot = 2;

    explicit GlMeshCache(const GlApi& gl) : gl_(gl) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for no mesh or one without triangles.
    const GlMesh* get(const MeshPtr& mesh);
    void collect();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        std::uint64_t version = 0;
        GlMesh gl;
    };
    void upload(GlMesh& target, const Mesh& mesh);
    void release(const GlMesh& target);

    const GlApi& gl_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

} // namespace engine
