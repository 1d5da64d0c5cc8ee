// Everything one frame draws, filled by the caller each frame and handed to Renderer::Render.
// Order on screen: clear (colour or sky), background draws, meshes, particles, optional
// bloom, then the UI list in its own order on top. Pointers are read during Render only.
#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/RenderHandles.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class ClearMode { Sky, SolidColor };

// A simple procedural sky: zenith above, horizon at eye level, ground below.
struct SkyColors {
    glm::vec4 zenith{0.36f, 0.56f, 0.86f, 1.0f};
    glm::vec4 horizon{0.78f, 0.86f, 0.94f, 1.0f};
    glm::vec4 ground{0.37f, 0.35f, 0.33f, 1.0f};
};

struct CameraData {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along rotation * (0, 0, 1)
    float fieldOfView = 60.0f;                   // vertical, degrees
    float nearClip = 0.3f;                       // metres
    float farClip = 1000.0f;                     // metres
    ClearMode clearMode = ClearMode::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // for SolidColor
    SkyColors sky;

    glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::mat4 ViewMatrix() const;
    // Depth 0 at the near plane, 1 at the far plane (left-handed).
    glm::mat4 ProjectionMatrix(float aspect) const;
};

struct DirectionalLightData {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    glm::vec4 color{1.0f};
    float intensity = 1.0f;

    // The direction of a light turned by pitch (down from the horizon) then yaw (about y),
    // degrees, like a light object's rotation (pitch, yaw, 0).
    static glm::vec3 DirectionFromAngles(float pitchDegrees, float yawDegrees);
};

struct MeshDraw {
    MeshHandle mesh;
    glm::mat4 model{1.0f};
    const Material* material = nullptr;  // null draws white, lit
    // A background draw covers the whole screen before all geometry, at the far depth, with
    // culling off: its mesh's x and y are taken as screen positions from -1 to 1, and its
    // colour runs from "_BottomColor" at the lower edge to "_TopColor" at the upper edge.
    // Such a draw is taken to cover the screen: neither the clear colour nor the sky is drawn
    // under it.
    bool background = false;
};

// A camera-facing round billboard.
struct ParticleDraw {
    glm::vec3 position{0.0f};
    float size = 1.0f;  // metres across
    glm::vec4 color{1.0f};
};

// UI positions are screen pixels, (0, 0) at the lower-left corner of the window, y up.
struct UiDraw {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    // Quad only: bottom-left, bottom-right, top-right, top-left (rotated or skewed allowed).
    std::array<glm::vec2, 4> corners{};
    glm::vec2 baseline{0.0f};          // Text only: the pen on the first line's baseline
    glm::vec4 color{1.0f};
    float alpha = 1.0f;                // canvas-group alpha, multiplied into color
    TextureHandle texture;             // Quad only; none draws plain colour
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};   // Quad only; (0, 0) the picture's bottom-left
    const Font* font = nullptr;        // Text only
    std::string text;                  // Text only; '\n' starts a new line
    bool clipped = false;
    Rect clip;                         // drawn only inside this rectangle when clipped

    static UiDraw Quad(const Rect& rect, glm::vec4 color, TextureHandle texture = {});
    static UiDraw Text(const Font& font, std::string text, glm::vec2 baseline, glm::vec4 color);
    UiDraw& ClipTo(const Rect& rect);
};

struct BloomSettings {
    bool enabled = false;
    float threshold = 0.9f;  // brightness (0..1) above which pixels glow
    float intensity = 1.0f;  // strength of the added glow
};

struct RenderFrame {
    int width = 0;   // the surface the frame is drawn at, pixels
    int height = 0;
    // The window's drawable size, pixels, when it differs from the surface: the whole frame is
    // drawn at the surface's size and then scaled to fill the window. 0: the surface's size.
    int windowWidth = 0;
    int windowHeight = 0;
    CameraData camera;
    DirectionalLightData light;
    glm::vec4 ambientColor{0.3f, 0.3f, 0.3f, 1.0f};
    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<UiDraw> ui;
    BloomSettings bloom;

    void Clear();  // empties the lists, keeps their memory and the settings
};

}  // namespace engine
