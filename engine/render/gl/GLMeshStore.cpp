// GL buffers of meshes and the instance buffer.
#include "engine/render/gl/GLMeshStore.h"

#include "engine/render/gl/GLShaders.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

namespace engine {

namespace {
// Stores mesh geometry once per distinct content and draws it singly or in instances. A handle id
// maps to a shape number, and a shape owns one VAO, two buffers, a CPU copy of the data and a
// count of its users. Create and Update hash the mesh, look for a byte-identical shape and upload
// only when there is none; the last handle to leave a shape deletes it. UploadInstances must fill
// the shared instance buffer before DrawInstanced refers to positions in it. The GL context has to
// be current throughout, the destructor included.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Records the layout of Vertex in the bound VAO. glVertexAttribPointer also captures the buffer
// bound to GL_ARRAY_BUFFER, so both the VAO and the vertex buffer must be bound before the call.
void PointVertexAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(shaders::ATTR_POSITION);
    glVertexAttribPointer(shaders::ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(shaders::ATTR_NORMAL);
    glVertexAttribPointer(shaders::ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(shaders::ATTR_UV);
    glVertexAttribPointer(shaders::ATTR_UV, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(shaders::ATTR_COLOR);
    glVertexAttribPointer(shaders::ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
}
}  // namespace

GLMeshStore::GLMeshStore()
    : baseInstance(epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance")) {
    glGenBuffers(1, &instanceBuffer);
}

GLMeshStore::~GLMeshStore() {
    for (auto& [shape, buffers] : shapes) {
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &buffers.vertices);
        glDeleteBuffers(1, &buffers.indices);
    }
    glDeleteBuffers(1, &instanceBuffer);
}

namespace {
// Of what is stored: an invalid mesh is stored as empty.
std::size_t HashContents(const MeshData& mesh) {
    const bool valid = mesh.IsValid();
    const std::string_view vertices(reinterpret_cast<const char*>(mesh.vertices.data()), valid ? mesh.vertices.size() * sizeof(Vertex) : 0);
    const std::string_view indices(reinterpret_cast<const char*>(mesh.indices.data()), valid ? mesh.indices.size() * sizeof(std::uint32_t) : 0);
    // Multiplying one hash makes the order of the two matter. Different meshes may still collide,
    // so Match goes on to compare the bytes; 0.0 and -0.0 differ there and give separate shapes.
    return std::hash<std::string_view>{}(vertices) * 31u + std::hash<std::string_view>{}(indices);
}

// memcmp must not be given null pointers even for zero bytes, and an empty vector's data() may be
// null, so the length is tested first.
bool SameBytes(const void* a, const void* b, std::size_t bytes) { return bytes == 0 || std::memcmp(a, b, bytes) == 0; }
}  // namespace

// In a fresh store, two calls with equal contents return ids 1 and 2 that both map to shape 1,
// whose users is then 2.
MeshHandle GLMeshStore::Create(const MeshData& mesh) {
    const MeshHandle handle{nextId++};
    handles.emplace(handle.id, Acquire(mesh));
    return handle;
}

// A mesh that only this handle draws is uploaded again in place, unless its new contents
// are already there.
void GLMeshStore::Update(MeshHandle handle, const MeshData& mesh) {
    const auto found = handles.find(handle.id);
    if (found == handles.end()) return;
    const std::size_t hash = HashContents(mesh);
    const std::uint32_t old = found->second;
    Buffers& buffers = shapes.at(old);
    // Match also finds this very shape when the contents are unchanged, and the upload is then
    // skipped. With two or more users the shape must stay as it is for the other handles.
    if (buffers.users == 1 && Match(hash, mesh) == 0) {
        // The old hash entry has to go first, because Upload overwrites buffers.hash, the key it
        // is found by.
        Forget(old, buffers.hash);
        Upload(buffers, mesh, hash);
        shapesByHash.emplace(hash, old);
        return;
    }
    // Acquire comes before Release so that unchanged contents take users from 1 to 2 and back to
    // 1; the other way round the shape would be deleted and uploaded again.
    found->second = Acquire(mesh);
    Release(old);
}

void GLMeshStore::Destroy(MeshHandle handle) {
    const auto found = handles.find(handle.id);
    if (found == handles.end()) return;
    Release(found->second);
    handles.erase(found);
}

// Returns the shape holding exactly these bytes, or 0, which can mean none because nextShape
// starts at 1. An invalid mesh is compared as zero vertices and zero indices, so it matches a
// shape stored as empty.
std::uint32_t GLMeshStore::Match(std::size_t hash, const MeshData& mesh) const {
    const bool valid = mesh.IsValid();
    const std::size_t vertexCount = valid ? mesh.vertices.size() : 0;
    const std::size_t indexCount = valid ? mesh.indices.size() : 0;
    const auto [first, last] = shapesByHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const Buffers& other = shapes.at(it->second);
        if (other.vertexData.size() == vertexCount && other.indexData.size() == indexCount &&
            SameBytes(other.vertexData.data(), mesh.vertices.data(), vertexCount * sizeof(Vertex)) &&
            SameBytes(other.indexData.data(), mesh.indices.data(), indexCount * sizeof(std::uint32_t))) {
            return it->second;
        }
    }
    return 0;
}

std::uint32_t GLMeshStore::Acquire(const MeshData& mesh) {
    const std::size_t hash = HashContents(mesh);
    std::uint32_t shape = Match(hash, mesh);
    if (shape == 0) {
        shape = nextShape++;
        Buffers& buffers = shapes[shape];
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vertices);
        glGenBuffers(1, &buffers.indices);
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
        PointVertexAttributes();
        // The element buffer binding is stored in the VAO, so it is made while the VAO is bound.
        // Upload relies on this and binds no index buffer itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
        glBindVertexArray(0);
        Upload(buffers, mesh, hash);
        shapesByHash.emplace(hash, shape);
    }
    ++shapes.at(shape).users;
    return shape;
}

void GLMeshStore::Release(std::uint32_t shape) {
    const auto found = shapes.find(shape);
    if (found == shapes.end() || --found->second.users > 0) return;
    glDeleteVertexArrays(1, &found->second.vao);
    glDeleteBuffers(1, &found->second.vertices);
    glDeleteBuffers(1, &found->second.indices);
    Forget(shape, found->second.hash);
    shapes.erase(found);
}

// Several shapes may sit under one hash, so the entry is erased by shape number; erasing by key
// would also drop the others.
void GLMeshStore::Forget(std::uint32_t shape, std::size_t hash) {
    const auto [first, last] = shapesByHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second == shape) {
            shapesByHash.erase(it);
            return;
        }
    }
}

// A mesh whose indices are not valid uploads as empty rather than reading out of bounds.
void GLMeshStore::Upload(Buffers& buffers, const MeshData& mesh, std::size_t hash) {
    const bool valid = mesh.IsValid();
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    // glBufferData replaces the storage but keeps the buffer's name, so the attribute pointers
    // recorded in the VAO stay good after an in-place Update.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(valid ? mesh.vertices.size() * sizeof(Vertex) : 0),
                 valid ? mesh.vertices.data() : nullptr, GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(valid ? mesh.indices.size() * sizeof(std::uint32_t) : 0),
                 valid ? mesh.indices.data() : nullptr, GL_STATIC_DRAW);
    glBindVertexArray(0);
    buffers.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    buffers.bounds = valid ? mesh.CalculateBounds() : Bounds{};
    buffers.hash = hash;
    buffers.vertexData = valid ? mesh.vertices : std::vector<Vertex>{};
    buffers.indexData = valid ? mesh.indices : std::vector<std::uint32_t>{};
}

// The pointer lasts until the shape is erased, since unordered_map does not move its elements when
// it grows. shapes.at relies on handles mapping only to live shapes.
GLMeshStore::Buffers* GLMeshStore::Find(MeshHandle handle) {
    const auto found = handles.find(handle.id);
    return found != handles.end() ? &shapes.at(found->second) : nullptr;
}

const GLMeshStore::Buffers* GLMeshStore::Find(MeshHandle handle) const {
    const auto found = handles.find(handle.id);
    return found != handles.end() ? &shapes.at(found->second) : nullptr;
}

std::uint32_t GLMeshStore::ShapeOf(MeshHandle handle) const {
    const auto found = handles.find(handle.id);
    return found != handles.end() ? found->second : 0;
}

const Bounds* GLMeshStore::FindBounds(MeshHandle handle) const {
    const Buffers* buffers = Find(handle);
    return buffers != nullptr ? &buffers->bounds : nullptr;
}

bool GLMeshStore::HasTriangles(MeshHandle handle) const {
    const Buffers* buffers = Find(handle);
    return buffers != nullptr && buffers->indexCount > 0;
}

void GLMeshStore::UploadInstances(const std::vector<MeshInstance>& instances) {
    const std::size_t bytes = instances.size() * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Growing to twice the need leaves room: 1000 bytes reserve 2000, a later 1800 fits, and 2400
    // reserves 4800. The buffer's name stays the same, so VAOs already pointed at it need no
    // change.
    if (bytes > instanceCapacity) {
        instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Without a base instance the attributes are pointed at the group's start. Software GL
// validates the vertex layout again after every change, which cost about a tenth of a frame.
void GLMeshStore::PointInstanceAttributes(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A matrix attribute takes one location per column, so the mat4 fills four, at byte offsets 0,
    // 16, 32 and 48 from model, and the mat3 fills three. The divisor of 1 advances them per
    // instance instead of per vertex.
    for (int column = 0; column < 4; ++column) {
        const GLuint at = static_cast<GLuint>(shaders::ATTR_MODEL + column);
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, model) + sizeof(glm::vec4) * static_cast<std::size_t>(column)));
        glVertexAttribDivisor(at, 1);
    }
    for (int column = 0; column < 3; ++column) {
        const GLuint at = static_cast<GLuint>(shaders::ATTR_NORMAL_MATRIX + column);
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, normalMatrix) + sizeof(glm::vec3) * static_cast<std::size_t>(column)));
        glVertexAttribDivisor(at, 1);
    }
    glEnableVertexAttribArray(shaders::ATTR_TINT);
    glVertexAttribPointer(shaders::ATTR_TINT, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, tint)));
    glVertexAttribDivisor(shaders::ATTR_TINT, 1);
    glEnableVertexAttribArray(shaders::ATTR_LIT);
    glVertexAttribPointer(shaders::ATTR_LIT, 1, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, lit)));
    glVertexAttribDivisor(shaders::ATTR_LIT, 1);
}

bool GLMeshStore::DrawInstanced(MeshHandle handle, std::size_t first, std::size_t count) {
    Buffers* found = Find(handle);
    if (found == nullptr) return false;
    Buffers& buffers = *found;
    glBindVertexArray(buffers.vao);
    if (!baseInstance) {
        PointInstanceAttributes(first);
    } else if (!buffers.instanceArrays) {
        // Pointed at instance 0 once and kept; the draw's base instance adds first. With first 5
        // and count 3, instances 5, 6 and 7 are read on either path.
        PointInstanceAttributes(0);
        buffers.instanceArrays = true;
    }
    if (buffers.indexCount > 0) {
        const auto instanceCount = static_cast<GLsizei>(count);
        if (baseInstance) {
            glDrawElementsInstancedBaseInstance(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, instanceCount,
                                                static_cast<GLuint>(first));
        } else {
            glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, instanceCount);
        }
    }
    glBindVertexArray(0);
    return true;
}

// The instance arrays are switched off so a plain draw never reads the instance buffer.
bool GLMeshStore::DrawPlain(MeshHandle handle) {
    Buffers* found = Find(handle);
    if (found == nullptr) return false;
    glBindVertexArray(found->vao);
    // Runs over every location from ATTR_MODEL to ATTR_LIT, so the instance attributes must lie
    // within that range and no vertex attribute may.
    for (int at = shaders::ATTR_MODEL; at <= shaders::ATTR_LIT; ++at) glDisableVertexAttribArray(static_cast<GLuint>(at));
    // Makes the next base-instance draw of this VAO switch the arrays on again.
    found->instanceArrays = false;
    if (found->indexCount > 0) glDrawElements(GL_TRIANGLES, found->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return true;
}

}  // namespace engine
