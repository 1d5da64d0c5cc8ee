// Draws the 3D part of a frame into the bound target: lit meshes (culled by the view volume,
// instanced, grouped by the upload they share and near to far inside a group so depth
// testing rejects hidden pixels early), then the background draws or the sky where the meshes left the far depth
// (the clear colour where neither is drawn), then particles as billboards.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GLMeshStore.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLStreamBuffer.h"

#include <vector>

namespace engine {

class GLScenePass {
public:
    GLScenePass();
    ~GLScenePass();
    GLScenePass(const GLScenePass&) = delete;
    GLScenePass& operator=(const GLScenePass&) = delete;

    bool IsValid() const;
    void Draw(const RenderFrame& frame, int width, int height, GLMeshStore& meshes);

private:
    struct Group {
        MeshHandle mesh;     // one of the meshes of the shape
        std::uint32_t shape;  // the upload its instances share
        bool mirrored;  // negative scale: triangles wind the other way
        std::size_t first;
        std::size_t count;
    };
    struct Candidate {
        std::size_t index;  // into the frame's meshes
        std::uint32_t shape;
        bool mirrored;
        float depth;        // along the view direction
    };
    struct ParticleVertex {
        glm::vec3 position;
        glm::vec2 corner;
        glm::vec4 color;
    };
    void Clear(const CameraData& camera, bool covered);
    void BeginBehindMeshes();
    void EndBehindMeshes();
    void DrawSky(const CameraData& camera, const glm::mat4& viewProj);
    void DrawBackgrounds(const RenderFrame& frame, GLMeshStore& meshes);
    void DrawMeshes(const RenderFrame& frame, const glm::mat4& viewProj, float aspect, GLMeshStore& meshes);
    void CollectVisible(const RenderFrame& frame, float aspect, const GLMeshStore& meshes);
    void BuildInstances(const RenderFrame& frame);
    void DrawParticles(const RenderFrame& frame, const glm::mat4& viewProj);

    GLProgram lit;
    GLProgram gradient;
    GLProgram sky;
    GLProgram particle;
    GLuint emptyVao = 0;  // full-screen passes build their triangle from gl_VertexID
    GLStreamBuffer particleStream;
    std::vector<Candidate> visible;
    std::vector<std::size_t> order;
    std::vector<MeshInstance> instances;
    std::vector<Group> groups;
    std::vector<ParticleVertex> particleVertices;
};

}  // namespace engine
