// Overlap of collider volumes in world space: every pair of kinds, turned and scaled objects.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// A ball is a round shape whose segment has both ends at the same point.
ColliderShape Ball(glm::vec3 c, float r) { return ColliderShape::Round(c, c, r); }
ColliderShape Stick(glm::vec3 a, glm::vec3 b, float r) { return ColliderShape::Round(a, b, r); }
// The second argument holds half sizes, so a cube of side 1 is given as 0.5 each way. The turn is
// about the vertical axis.
ColliderShape Cube(glm::vec3 c, glm::vec3 half, float yawDegrees = 0.0f) {
    const glm::mat3 axes = glm::mat3_cast(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    return ColliderShape::Box(c, axes, half);
}
}  // namespace

TEST(ColliderShape, OverlapOfEveryPairOfKinds) {
    struct Case {
        const char* name;
        ColliderShape first, second;
        bool overlap;
    };
    // Touching counts as overlap: two balls of 0.5 meet at exactly 1 m. For a capsule the distance
    // to its segment decides, so a ball 0.7 m away meets radii of 0.25 + 0.5, and one 0.8 m above
    // the end does not. The ball at the corner is 0.1 x 1.732 = 0.173 m away, within its 0.2; the
    // one off the corner is 0.346 m away, beyond its 0.3.
    const Case cases[] = {
        {"balls touching", Ball({0, 0, 0}, 0.5f), Ball({1, 0, 0}, 0.5f), true},
        {"balls apart", Ball({0, 0, 0}, 0.5f), Ball({1.01f, 0, 0}, 0.5f), false},
        {"ball beside a capsule's middle", Ball({0.7f, 1, 0}, 0.25f), Stick({0, 0, 0}, {0, 2, 0}, 0.5f), true},
        {"ball above a capsule's cap", Ball({0, 2.8f, 0}, 0.25f), Stick({0, 0, 0}, {0, 2, 0}, 0.5f), false},
        {"crossing capsules", Stick({-1, 0, 0}, {1, 0, 0}, 0.1f), Stick({0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f), true},
        {"parallel capsules apart", Stick({0, 0, 0}, {0, 2, 0}, 0.2f), Stick({0.5f, 0, 0}, {0.5f, 2, 0}, 0.2f), false},
        {"ball at a box corner", Ball({0.6f, 0.6f, 0.6f}, 0.2f), Cube({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"ball off a box corner", Ball({0.7f, 0.7f, 0.7f}, 0.3f), Cube({0, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
        {"ball inside a box", Ball({0, 0, 0}, 0.1f), Cube({0, 0, 0}, {2, 2, 2}), true},
        {"capsule through a box", Stick({-3, 0, 0}, {3, 0, 0}, 0.1f), Cube({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"capsule past a box edge", Stick({-3, 0.75f, 0.75f}, {3, 0.75f, 0.75f}, 0.3f), Cube({0, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
        {"boxes side by side", Cube({0, 0, 0}, {0.5f, 0.5f, 0.5f}), Cube({1, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        // Bounds overlap, but the turned box's face lies beyond the corner.
        {"turned box off a corner", Cube({0, 0, 0}, {0.5f, 0.5f, 0.5f}), Cube({1.15f, 0, 1.15f}, {0.5f, 0.5f, 0.5f}, 45.0f), false},
        {"turned box at a face", Cube({0, 0, 0}, {0.5f, 0.5f, 0.5f}), Cube({1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, 45.0f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(c.first, c.second), c.overlap) << c.name;
        // Mixed pairs arrive here with their kinds in the other order, and the answer must not
        // depend on it.
        EXPECT_EQ(Overlaps(c.second, c.first), c.overlap) << c.name << " (swapped)";
    }
}

TEST(ColliderShape, CollidersFollowTheirTransformsTurnAndScale) {
    TestWorld t;
    GameObject* parent = t.Create("Parent");
    parent->GetTransform().SetLocalScale({2, 2, 2});
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* child = t.Create("Child", &parent->GetTransform());
    child->GetTransform().SetLocalEulerAngles({0, 90, 0});

    auto* box = child->AddComponent<BoxCollider>();
    box->center = {0, 0, 1};  // turned +90: local +z is world +x, doubled by the parent
    box->size = {1, 1, 4};
    ColliderShape s = box->WorldShape();
    // The parent stands at x = 10, and the centre's offset of 1 is doubled, which gives 12.
    EXPECT_NEAR(s.center.x, 12.0f, 1e-4f);
    // The box's long side, 4 along local z, lies along world x and is doubled to 8. Its width of 1
    // becomes 2 along z. Unlike the helper above, size holds full lengths.
    EXPECT_NEAR(s.max.x - s.min.x, 8.0f, 1e-4f);
    EXPECT_NEAR(s.max.z - s.min.z, 2.0f, 1e-4f);

    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = 2.0f;
    // Direction 2 lays the capsule along its local z axis, which the turn brings onto world x.
    capsule->direction = 2;
    s = capsule->WorldShape();
    EXPECT_NEAR(s.radius, 0.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(s.a, s.b), 4.0f - 1.0f, 1e-4f);  // height 4 less the two caps
    // The whole segment of 3 m shows up in x, so the capsule has been turned with its object.
    EXPECT_NEAR(std::abs(s.a.x - s.b.x), 3.0f, 1e-4f);

    auto* ball = child->AddComponent<SphereCollider>();
    ball->radius = 0.5f;
    EXPECT_NEAR(ball->WorldShape().radius, 1.0f, 1e-5f);
}
