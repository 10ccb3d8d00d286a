/*
 * Keeps a GL vertex array and two buffers for each mesh, keyed by the mesh's address. get()
 * uploads when an entry is new or out of date and otherwise returns what is there; collect() frees
 * entries whose mesh has been destroyed. An entry holds its mesh weakly, so the cache does not
 * keep meshes alive.
 */
#include "engine/desktop/GlMeshCache.h"

#include <vector>

namespace engine {
namespace {

struct PackedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_)
        release(entry.gl);
}

void GlMeshCache::release(const GlMesh& m) {
    if (m.vertexArray) gl_.DeleteVertexArrays(1, &m.vertexArray);
    if (m.vertexBuffer) gl_.DeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) gl_.DeleteBuffers(1, &m.indexBuffer);
}

// Creates the GL names once and refills them on later uploads, so a changed mesh keeps the same
// vertex array.
void GlMeshCache::upload(GlMesh& m, const Mesh& mesh) {
    if (!m.vertexArray) {
        gl_.GenVertexArrays(1, &m.vertexArray);
        gl_.GenBuffers(1, &m.vertexBuffer);
        gl_.GenBuffers(1, &m.indexBuffer);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uvs();
    // Sized by the positions; vertices with no normal or uv get zeros, which keeps reads inside
    // the shorter arrays.
    std::vector<PackedVertex> packed(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        packed[i] = {positions[i], i < normals.size() ? normals[i] : Vec3{0, 0, 0},
                     i < uvs.size() ? uvs[i] : Vec2{0, 0}};
    // A partly filled normal array counts as having none.
    m.hasNormals = normals.size() == positions.size();
    m.indexCount = static_cast<GLsizei>(mesh.indices().size());

    gl_.BindVertexArray(m.vertexArray);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                   packed.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so it has to happen while that array
    // is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                   mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    gl_.EnableVertexAttribArray(positionSlot);
    gl_.VertexAttribPointer(positionSlot, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    gl_.EnableVertexAttribArray(normalSlot);
    gl_.VertexAttribPointer(normalSlot, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    gl_.EnableVertexAttribArray(uvSlot);
    gl_.VertexAttribPointer(uvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    gl_.BindVertexArray(0);
}

const GlMesh* GlMeshCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->triangleCount() == 0) return nullptr;
    Entry& entry = entries_[mesh.get()];
    // An expired owner means that a new mesh now sits at a freed mesh's address. Its version could
    // equal the old one, so the version test alone could return the wrong geometry.
    if (!entry.gl.vertexArray || entry.owner.expired() || entry.version != mesh->version()) {
        upload(entry.gl, *mesh);
        entry.owner = mesh;
        entry.version = mesh->version();
    }
    // The pointer holds until collect() erases the entry; adding other meshes does not move it.
    return &entry.gl;
}

void GlMeshCache::collect() {
    std::erase_if(entries_, [this](const auto& item) {
        if (!item.second.owner.expired()) return false;
        // The GL objects must be deleted here, since GlMesh has no destructor to do it when the
        // entry is erased.
        release(item.second.gl);
        return true;
    });
}

} // namespace engine
