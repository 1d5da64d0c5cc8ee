// Camera matrices, light angles and UI draw helpers of the frame description.
#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Turns camera, light and UI values into the matrices, directions and draw records a frame
// carries. The view matrix is the inverse of the camera's translation times rotation, so it takes
// world points into camera space.
glm::mat4 CameraData::ViewMatrix() const {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

// Aspect is width over height. The near plane must be above 0: at 0 every depth would come out as
// 1.
glm::mat4 CameraData::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_ZO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// Pitch acts first, then yaw: (90, 0) gives (0, -1, 0), straight down, and (0, 90) gives (1, 0,
// 0).
glm::vec3 DirectionalLightData::DirectionFromAngles(float pitchDegrees, float yawDegrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::normalize(yaw * pitch * glm::vec3(0.0f, 0.0f, 1.0f));
}

UiDraw UiDraw::Quad(const Rect& rect, glm::vec4 color, TextureHandle texture) {
    UiDraw draw;
    draw.kind = Kind::Quad;
    draw.corners = {glm::vec2(rect.x, rect.y), glm::vec2(rect.XMax(), rect.y), glm::vec2(rect.XMax(), rect.YMax()),
                    glm::vec2(rect.x, rect.YMax())};
    draw.color = color;
    draw.texture = texture;
    return draw;
}

// Keeps the font's address, so the font must outlive the draw's use.
UiDraw UiDraw::Text(const Font& font, std::string text, glm::vec2 baseline, glm::vec4 color) {
    UiDraw draw;
    draw.kind = Kind::Text;
    draw.corners[0] = baseline;
    draw.font = &font;
    draw.text = std::move(text);
    draw.color = color;
    return draw;
}

// A second call replaces the rectangle; the two are not intersected.
UiDraw& UiDraw::ClipTo(const Rect& rect) {
    clipped = true;
    clip = rect;
    return *this;
}

void RenderFrame::Clear() {
    meshes.clear();
    particles.clear();
    ui.clear();
}

}  // namespace engine
