// The 3D pass of the GL backend.
#include "engine/render/gl/GLScenePass.h"

#include "engine/render/Frustum.h"
#include "engine/render/gl/GLShaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Negating one axis gives a negative determinant, negating two gives a positive one: scale (-1, 1,
// 1) is mirrored, while (-1, -1, 1) is only a half turn and keeps its winding. A matrix flattened
// to zero determinant counts as not mirrored.
bool IsMirrored(const glm::mat4& model) { return glm::determinant(glm::mat3(model)) < 0.0f; }

// The first three columns are the images of the unit axes, so their lengths are the scales along
// them. For a scale of (1, 3, 2) the result is 3, and the sign of a scale is lost, which suits a
// radius.
float MaxScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
}

void SetColor(GLProgram& program, const char* name, glm::vec4 color) {
    glUniform4fv(program.Location(name), 1, glm::value_ptr(color));
}
}  // namespace

// Needs a current GL context. The programs are built once here, and a failure shows up through
// IsValid rather than from the constructor.
GLScenePass::GLScenePass() {
    lit.Build("lit", shaders::LIT_VERTEX, shaders::LIT_FRAGMENT);
    gradient.Build("gradient", shaders::GRADIENT_VERTEX, shaders::GRADIENT_FRAGMENT);
    sky.Build("sky", shaders::FULLSCREEN_VERTEX, shaders::SKY_FRAGMENT);
    particle.Build("particle", shaders::PARTICLE_VERTEX, shaders::PARTICLE_FRAGMENT);
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes, so the sky binds this empty one.
    glGenVertexArrays(1, &emptyVao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so both the vertex
    // array and its buffer must be bound before the layout is described. DrawParticles then needs
    // to bind only the vertex array.
    particleStream.BindForLayout();
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
}

GLScenePass::~GLScenePass() {
    glDeleteVertexArrays(1, &emptyVao);
}

bool GLScenePass::IsValid() const { return lit.IsValid() && gradient.IsValid() && sky.IsValid() && particle.IsValid(); }

void GLScenePass::Draw(const RenderFrame& frame, int width, int height, GLMeshStore& meshes) {
    // A target of zero height would divide by zero here, so it gets a square aspect.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const CameraData& camera = frame.camera;
    // GL clips depth to -1..1, so the backend uses the matching projection.
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
    // This matrix goes to the shaders only. CollectVisible builds its own from
    // camera.ProjectionMatrix for the frustum, so a change to field of view or clip planes must
    // reach both.
    const glm::mat4 viewProj = projection * camera.ViewMatrix();
    // A background draw covers the whole screen, so a clear colour or sky under it would never be
    // seen (one whose mesh has no triangles covers nothing).
    const bool covered = std::any_of(frame.meshes.begin(), frame.meshes.end(),
                                     [&](const MeshDraw& d) { return d.background && meshes.HasTriangles(d.mesh); });
    Clear(camera, covered);
    DrawMeshes(frame, viewProj, aspect, meshes);
    // What fills the screen behind the meshes is drawn after them at the far depth, so only the
    // pixels they left are written (software GL pays for every pixel written).
    DrawBackgrounds(frame, meshes);
    if (!covered && camera.clearMode == ClearMode::Sky) DrawSky(camera, viewProj);
    DrawParticles(frame, viewProj);
}

// The colour is cleared only when no background or sky will cover the screen. The stencil,
// which nothing uses, is cleared with the depth it shares its words with: a plain fill, where
// depth alone has to keep the stencil bits of every pixel.
void GLScenePass::Clear(const CameraData& camera, bool covered) {
    // glClear obeys the depth mask: with depth writes left off, the old depth values would survive
    // the clear.
    glDepthMask(GL_TRUE);
    constexpr GLbitfield DEPTH = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (covered || camera.clearMode == ClearMode::Sky) {
        glClear(DEPTH);
        return;
    }
    const glm::vec4 c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | DEPTH);
}

// The full-screen passes sit at the far depth, which the clear left wherever no mesh drew.
void GLScenePass::BeginBehindMeshes() {
    // The shaders of these passes output z = w, which is depth 1.0, the same value the clear left.
    // GL_LESS would reject every such pixel, while GL_LEQUAL accepts exactly those no mesh has
    // covered. With depth writes off, successive backgrounds can all pass the same test.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

// Puts back the depth function and depth writes. The depth test stays on and culling stays off.
void GLScenePass::EndBehindMeshes() {
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GLScenePass::DrawSky(const CameraData& camera, const glm::mat4& viewProj) {
    BeginBehindMeshes();
    sky.Use();
    glUniformMatrix4fv(sky.Location("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    SetColor(sky, "uZenith", camera.sky.zenith);
    SetColor(sky, "uHorizon", camera.sky.horizon);
    SetColor(sky, "uGround", camera.sky.ground);
    glBindVertexArray(emptyVao);
    // No vertex data is read: FULLSCREEN_VERTEX derives the three corners from gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    EndBehindMeshes();
}

// In the order of the frame, each over the one before where the meshes left the far depth.
void GLScenePass::DrawBackgrounds(const RenderFrame& frame, GLMeshStore& meshes) {
    if (std::none_of(frame.meshes.begin(), frame.meshes.end(), [](const MeshDraw& d) { return d.background; })) return;
    BeginBehindMeshes();
    gradient.Use();
    // Stands in for a missing material, so both gradient colours then come from what GetColor
    // returns for a default Material. It is built once and shared by later calls.
    static const Material plain;
    for (const MeshDraw& draw : frame.meshes) {
        if (!draw.background) continue;
        const Material& material = draw.material != nullptr ? *draw.material : plain;
        SetColor(gradient, "uTopColor", material.GetColor(Material::TOP_COLOR));
        SetColor(gradient, "uBottomColor", material.GetColor(Material::BOTTOM_COLOR));
        meshes.DrawPlain(draw.mesh);
    }
    EndBehindMeshes();
}

// Fills visible with the meshes that touch the view volume, in the order BuildInstances depends
// on. Candidates hold indices into frame.meshes, so they are valid only for this frame.
void GLScenePass::CollectVisible(const RenderFrame& frame, float aspect, const GLMeshStore& meshes) {
    const CameraData& camera = frame.camera;
    const Frustum frustum = Frustum::FromViewProjection(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    const glm::vec3 forward = camera.Forward();
    visible.clear();
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& draw = frame.meshes[i];
        // Backgrounds are left to DrawBackgrounds, and a mesh for which the store finds no bounds
        // is skipped.
        const Bounds* bounds = draw.background ? nullptr : meshes.FindBounds(draw.mesh);
        if (bounds == nullptr) continue;
        const glm::vec3 center(draw.model * glm::vec4(bounds->center, 1.0f));
        // The bounds become a world-space sphere, which needs no care for rotation. Extents of (1,
        // 2, 2) have length 3, so a largest scale of 2 gives a radius of 6.
        if (!frustum.IntersectsSphere(center, glm::length(bounds->extents) * MaxScale(draw.model))) continue;
        visible.push_back({i, meshes.ShapeOf(draw.mesh), IsMirrored(draw.model), glm::dot(center - camera.position, forward)});
    }
    // Shape and mirroring come first so that equal pairs are adjacent and form one group each.
    // Depth decides only inside a group.
    std::sort(visible.begin(), visible.end(), [](const Candidate& a, const Candidate& b) {
        if (a.shape != b.shape) return a.shape < b.shape;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.depth < b.depth;
    });
}

// Relies on the sorted order of visible: it compares only with the last group. Shapes 4, 4, 4
// mirrored, 7 give groups with first and count (0, 2), (2, 1) and (3, 1).
void GLScenePass::BuildInstances(const RenderFrame& frame) {
    instances.clear();
    groups.clear();
    for (const Candidate& candidate : visible) {
        const MeshDraw& draw = frame.meshes[candidate.index];
        MeshInstance instance;
        instance.model = draw.model;
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale,
        // where the model matrix itself would tilt them.
        instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        instance.tint = draw.material != nullptr ? draw.material->GetColor(Material::COLOR) : glm::vec4(1.0f);
        // A float, because the shader uses it as a mix factor: 0 shows the plain tinted colour, 1
        // the full lighting. A draw without a material is white and lit.
        instance.lit = draw.material == nullptr || draw.material->lit ? 1.0f : 0.0f;
        if (groups.empty() || groups.back().shape != candidate.shape || groups.back().mirrored != candidate.mirrored) {
            groups.push_back({draw.mesh, candidate.shape, candidate.mirrored, instances.size(), 0});
        }
        instances.push_back(instance);
        ++groups.back().count;
    }
}

void GLScenePass::DrawMeshes(const RenderFrame& frame, const glm::mat4& viewProj, float aspect, GLMeshStore& meshes) {
    CollectVisible(frame, aspect, meshes);
    BuildInstances(frame);
    if (instances.empty()) return;
    // All instances go up at once, and each group then draws its own range, so first must stay an
    // index into this same array.
    meshes.UploadInstances(instances);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    lit.Use();
    const DirectionalLightData& light = frame.light;
    // The shader wants the direction towards the light, hence the minus. A zero vector cannot be
    // normalized, so it is replaced by light from straight above.
    const glm::vec3 toLight = glm::length(light.direction) > 0.0f ? -glm::normalize(light.direction) : glm::vec3(0, 1, 0);
    const glm::vec3 lightColor = glm::vec3(light.color) * light.intensity;
    glUniformMatrix4fv(lit.Location("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(lit.Location("uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(lit.Location("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(lit.Location("uAmbient"), 1, glm::value_ptr(glm::vec3(frame.ambientColor)));
    for (const Group& group : groups) {
        // Primitives wind clockwise seen from the front; a mirroring matrix reverses that.
        glFrontFace(group.mirrored ? GL_CCW : GL_CW);
        meshes.DrawInstanced(group.mesh, group.first, group.count);
    }
    // Returns to GL's default winding with culling off, since DrawParticles sets neither.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

// Far particles first, so the alpha blending of nearer ones lands on top.
void GLScenePass::DrawParticles(const RenderFrame& frame, const glm::mat4& viewProj) {
    if (frame.particles.empty()) return;
    const CameraData& camera = frame.camera;
    // The quads are spanned by the camera's own axes, so they lie parallel to the image plane
    // however the camera is turned.
    const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = camera.Forward();
    // The frame is const, so indices are sorted instead of the particles. They are refilled on
    // each call because the last sort left them shuffled.
    order.resize(frame.particles.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return glm::dot(frame.particles[a].position - camera.position, forward) >
               glm::dot(frame.particles[b].position - camera.position, forward);
    });
    particleVertices.clear();
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (std::size_t index : order) {
        const ParticleDraw& p = frame.particles[index];
        const float half = p.size * 0.5f;
        // Two triangles share the diagonal from corner 0 to corner 2. The corner is stored beside
        // the position because the fragment shader rounds the dot with it.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            const glm::vec3 at = p.position + (right * corners[k].x + up * corners[k].y) * half;
            particleVertices.push_back({at, corners[k], p.color});
        }
    }
    particleStream.Upload(particleVertices.data(), particleVertices.size() * sizeof(ParticleVertex));
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer meshes but write no depth, so they never cut holes in one
    // another where they overlap.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: 0.5 over 1.0 gives
    // 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particle.Use();
    glUniformMatrix4fv(particle.Location("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(particleStream.VertexArray());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
