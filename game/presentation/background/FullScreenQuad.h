// FullScreenQuad: the two-colour gradient behind every scene (day, evening or night). It
// builds a four-corner quad on its own object, drawn as the background, and keeps that
// object one unit in front of its camera after the brain has moved the camera each frame.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraFollower.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SingletonComponent.h"

namespace game::FullScreenQuad {

enum class ColorType : int32_t { Day = 0, Evening = 1, Night = 2 };

class FullScreenQuad : public SingletonComponent<FullScreenQuad>, public engine::CameraFollower {
public:
    static constexpr const char* MESH_NAME = "FullscreenQuad";
    static constexpr float CHANGE_DURATION = 0.5f;  // seconds of a colour change

    const glm::vec4 DayTopColor = Rgba(18, 176, 255, 255);
    const glm::vec4 DayBottomColor = Rgba(138, 242, 255, 255);
    const glm::vec4 EveningTopColor = Rgba(196, 152, 229, 255);
    const glm::vec4 EveningBottomColor = Rgba(231, 198, 141, 255);
    const glm::vec4 NightTopColor = Rgba(49, 107, 221, 255);
    const glm::vec4 NightBottomColor = Rgba(117, 165, 212, 255);

    engine::Handle<engine::Camera> cam;
    // The gradient material, shared with the mesh renderer; the renderer's background pass
    // reads its "_TopColor" and "_BottomColor".
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("FullscreenGradient");

    void SetCamera(engine::Camera* camera) { cam = camera; }
    // Day for any value but Evening and Night.
    void SetColorType(ColorType cur);
    // Tweens both colours from cur's to next's over CHANGE_DURATION with the default ease.
    // The tween ends with this component.
    void Change(ColorType cur, ColorType next);

    engine::MeshRenderer* Renderer() const { return meshRenderer.Get(); }
    engine::MeshFilter* Filter() const { return meshFilter.Get(); }

    void Awake() override;
    void FollowCamera() override;
    void Serialize(engine::Fields& fields) override;

private:
    static glm::vec4 Rgba(int r, int g, int b, int a) {
        return glm::vec4(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)) /
               255.0f;
    }
    glm::vec4 GetTopColor(ColorType type) const;
    glm::vec4 GetBottomColor(ColorType type) const;
    void ApplyColors(const glm::vec4& top, const glm::vec4& bottom);
    void BuildQuad();

    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Handle<engine::MeshFilter> meshFilter;
};

}  // namespace game::FullScreenQuad
