// View-volume culling of bounding spheres.
#include "engine/render/Frustum.h"

#include "engine/render/RenderFrame.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Frustum, KeepsWhatTheCameraCanSee) {
    CameraData camera;
    camera.position = {0, 0, -10};
    camera.nearClip = 0.3f;
    camera.farClip = 100.0f;
    const Frustum frustum = Frustum::FromViewProjection(camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix());
    struct Case { glm::vec3 center; float radius; bool visible; };
    const Case cases[] = {
        {{0, 0, 0}, 0.5f, true},      // straight ahead
        {{0, 0, -20}, 0.5f, false},   // behind the camera
        {{0, 0, -20}, 10.5f, true},   // behind, but big enough to reach in front
        {{0, 0, 95}, 1.0f, false},    // past the far plane
        {{30, 0, 0}, 1.0f, false},    // far off to the right
        {{30, 0, 0}, 20.0f, true},    // its edge pokes into view
        {{0, -8, 0}, 1.0f, false},    // below a 60-degree view at 10 m
        {{0, 0, -9.8f}, 0.05f, false} // nearer than the near plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.IntersectsSphere(c.center, c.radius), c.visible)
            << c.center.x << ", " << c.center.y << ", " << c.center.z << " r " << c.radius;
    }
}

TEST(CameraData, YawOfNinetyTurnsForwardToPlusX) {
    CameraData camera;
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec3 forward = camera.Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
    const glm::vec3 light = DirectionalLightData::DirectionFromAngles(90.0f, 0.0f);
    EXPECT_NEAR(light.y, -1.0f, 1e-6f);  // pitch 90 points straight down
    const glm::vec3 evening = DirectionalLightData::DirectionFromAngles(0.0f, 90.0f);
    EXPECT_NEAR(evening.x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
