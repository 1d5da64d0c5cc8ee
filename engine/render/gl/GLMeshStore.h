// GL buffers of the meshes a GLRenderer holds, and the per-frame instance buffer that mesh
// draws read their model matrix, normal matrix, tint and lit flag from.
#pragma once

#include "engine/core/MeshData.h"
#include "engine/render/RenderHandles.h"

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <unordered_map>
#include <vector>

namespace engine {

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 tint{1.0f};
    float lit = 1.0f;
};

class GLMeshStore {
public:
    GLMeshStore();
    ~GLMeshStore();
    GLMeshStore(const GLMeshStore&) = delete;
    GLMeshStore& operator=(const GLMeshStore&) = delete;

    // Meshes of the same vertices and indices share one upload, so their draws can be one
    // instanced draw: a stage builds many objects from the same few shapes, and software GL
    // pays several microseconds for every draw call.
    MeshHandle Create(const MeshData& mesh);
    void Update(MeshHandle handle, const MeshData& mesh);
    void Destroy(MeshHandle handle);

    // Replaces the instance buffer's contents for this frame.
    void UploadInstances(const std::vector<MeshInstance>& instances);
    // The upload the handle's mesh draws from, the same for meshes of the same contents; 0 when
    // the handle names no mesh.
    std::uint32_t ShapeOf(MeshHandle handle) const;
    // Draws count instances of the mesh starting at instance first of the uploaded buffer.
    // False when the handle names no mesh.
    bool DrawInstanced(MeshHandle handle, std::size_t first, std::size_t count);
    // The bounds of the mesh as last uploaded; null when the handle names no mesh.
    const Bounds* FindBounds(MeshHandle handle) const;
    // True when the handle names a mesh with something to draw.
    bool HasTriangles(MeshHandle handle) const;
    // Draws the mesh once without instance data (the gradient background).
    bool DrawPlain(MeshHandle handle);

private:
    struct Buffers {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        Bounds bounds;
        bool instanceArrays = false;  // the VAO's instance attributes point at instance 0
        // What was uploaded (empty for an invalid mesh), to match new meshes against.
        std::size_t hash = 0;
        std::vector<Vertex> vertexData;
        std::vector<std::uint32_t> indexData;
        int users = 0;  // handles drawing from it
    };
    Buffers* Find(MeshHandle handle);
    const Buffers* Find(MeshHandle handle) const;
    // The upload of the mesh's contents with one more user: one already there, or a new one.
    std::uint32_t Acquire(const MeshData& mesh);
    void Release(std::uint32_t shape);
    std::uint32_t Match(std::size_t hash, const MeshData& mesh) const;
    void Upload(Buffers& buffers, const MeshData& mesh, std::size_t hash);
    void Forget(std::uint32_t shape, std::size_t hash);
    void PointInstanceAttributes(std::size_t first);

    std::unordered_map<std::uint32_t, std::uint32_t> handles;  // handle id -> shape
    std::unordered_map<std::uint32_t, Buffers> shapes;
    std::unordered_multimap<std::size_t, std::uint32_t> shapesByHash;
    std::uint32_t nextId = 1;
    std::uint32_t nextShape = 1;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;  // bytes
    // With a base instance (GL 4.2 or ARB_base_instance) each VAO points at the instance
    // buffer once and a draw names its first instance; without, every group re-points them.
    bool baseInstance = false;
};

}  // namespace engine
