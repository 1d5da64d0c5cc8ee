// Rectangle placement: anchors, pivot and size delta against the parent's rectangle, also as
// read from a file under a parent of any pivot; world rectangles; reparenting that keeps the
// world placement; screen points to local points.
#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Json.h"

using namespace uitest;

namespace {
// Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a world
// rectangle, and how it works back from local, world and screen positions. The first two tests run
// tables of cases, each in a fresh world, once with rectangles built by setters and once with a
// tree read from JSON. The others change one thing after another on the same objects, so the order
// of their steps matters. World y grows upwards, and a rectangle's x and y are its lower-left
// corner.
struct PlacementCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;  // in a 200 x 100 parent whose lower-left corner is at (1000, 2000)
};
}  // namespace

TEST(RectTransform, PlacementFollowsAnchorsPivotAndSizeDeltaInTheParentRect) {
    // The size is the span between the anchors plus the size delta, and the pivot sits at the
    // anchor point plus the anchored position. With margins: 200 - 20 by 100 - 10 gives 180 x 90,
    // centred on (1100, 2050), so the corner is at (1010, 2005). With fixed height: the anchors
    // lie on the top edge at 2100, the offset puts the child's top at 2090, and 30 less is 2060.
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {1090, 2045, 20, 10}},
        {"lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {20, 10}, {1005, 2006, 20, 10}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}, {1175, 2085, 20, 10}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {1010, 2005, 180, 90}},
        {"stretched across, fixed height", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {1000, 2060, 200, 30}},
    };
    for (const auto& c : cases) {
        TestWorld t;
        GameObject* parent = t.Create("Parent");
        RectTransform& p = RectTransform::Require(*parent);
        // With the pivot at (0, 0) the local position is the parent's lower-left corner, which is
        // where the expected rectangles are measured from.
        p.SetPivot({0, 0});
        p.SetSizeDelta({200, 100});
        p.SetLocalPosition({1000, 2000, 0});
        GameObject* child = t.Create("Child", &parent->GetTransform());
        RectTransform& r = RectTransform::Require(*child);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        Rect world = r.WorldRect();
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3f) << c.what;
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3f) << c.what;
        EXPECT_NEAR(world.width, c.expectedWorld.width, 1e-3f) << c.what;
        EXPECT_NEAR(world.height, c.expectedWorld.height, 1e-3f) << c.what;
    }
}

// Children read from a file that leaves their anchored position out sit at their anchors in
// their parent's rectangle, whatever the parent's pivot: a stretched child covers the parent, a
// corner child sits in the parent's top-right corner.
TEST(RectTransform, ChildrenReadFromAFileSitAtTheirAnchorsUnderAParentOfAnyPivot) {
    // The centre, edges and corners, and one uneven pair that would show x and y being mixed up.
    const glm::vec2 pivots[] = {{0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {1, 1}, {0.25f, 0.75f}};
    // Both children leave out anchoredPosition on purpose. The parent's pivot is missing here
    // because the loop writes it for each case.
    Json file = Json::parse(R"({"name": "Parent",
        "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 400], "sizeDelta": [200, 50]},
        "children": [
            {"name": "Fill", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"name": "Corner", "rectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [20, 10]}}]})");
    for (glm::vec2 pivot : pivots) {
        file["rectTransform"]["pivot"] = {pivot.x, pivot.y};
        const std::string where = "parent pivot " + file["rectTransform"]["pivot"].dump();
        TestWorld t;
        LoadContext context;
        context.file = "rects";
        GameObject* parent = SceneBuilder::BuildTree(file, t.scene, nullptr, context);
        ASSERT_NE(parent, nullptr) << where;
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        ASSERT_TRUE(context.errors.empty()) << context.errors.front();
        const Rect outer = static_cast<RectTransform&>(parent->GetTransform()).WorldRect();
        // The anchored position places the pivot, so the left edge lies pivot.x * 200 to its left:
        // for 0.25 that is 300 - 50 = 250.
        EXPECT_NEAR(outer.x, 300.0f - pivot.x * 200.0f, 1e-3f) << where;
        const Rect fill = static_cast<RectTransform*>(parent->GetTransform().Find("Fill"))->WorldRect();
        const Rect corner = static_cast<RectTransform*>(parent->GetTransform().Find("Corner"))->WorldRect();
        EXPECT_NEAR(fill.x, outer.x, 1e-3f) << where;
        EXPECT_NEAR(fill.y, outer.y, 1e-3f) << where;
        EXPECT_NEAR(fill.width, 200.0f, 1e-3f) << where;
        EXPECT_NEAR(fill.height, 50.0f, 1e-3f) << where;
        EXPECT_NEAR(corner.XMax(), outer.XMax(), 1e-3f) << where;
        EXPECT_NEAR(corner.YMax(), outer.YMax(), 1e-3f) << where;
        EXPECT_NEAR(corner.width, 20.0f, 1e-3f) << where;
    }
}

TEST(RectTransform, ParentResizeMovesStretchedChildrenAndLocalPositionDrivesAnchoredPosition) {
    TestWorld t;
    GameObject* parent = t.Create("Parent");
    RectTransform& p = RectTransform::Require(*parent);
    p.SetSizeDelta({100, 100});
    GameObject* child = t.Create("Child", &parent->GetTransform());
    RectTransform& c = RectTransform::Require(*child);
    c.SetAnchors({1, 1}, {1, 1});
    c.SetSizeDelta({10, 10});
    // Local positions count from the parent's pivot, here its centre, so the right edge of a
    // parent 100 wide is at 50.
    EXPECT_FLOAT_EQ(c.LocalPosition().x, 50.0f);

    p.SetSizeDelta({300, 100});
    EXPECT_FLOAT_EQ(c.LocalPosition().x, 150.0f);  // still at the parent's right edge

    c.SetLocalPosition({140, 45, 7});
    // The anchor is the parent's top-right corner, at (150, 50) from its centre, so the local
    // position (140, 45) is (-10, -5) from it.
    EXPECT_EQ(c.AnchoredPosition(), glm::vec2(-10, -5));
    EXPECT_FLOAT_EQ(c.LocalPosition().z, 7.0f);
    c.SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(c.LocalPosition().z, 7.0f);  // z is kept
}

TEST(RectTransform, ReparentingKeepsTheWorldRectAndWorldPositionCanBeSet) {
    TestWorld t;
    GameObject* a = MakeElement(t, "A", nullptr, {0, 0, 400, 400});
    GameObject* b = MakeElement(t, "B", nullptr, {100, 200, 50, 50});
    // The new parent's scale of 2 makes the test strict: keeping the local values would double the
    // item's size on screen.
    b->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* item = MakeElement(t, "Item", a, {10, 20, 30, 40});
    Rect before = static_cast<RectTransform&>(item->GetTransform()).WorldRect();

    // The second argument asks for the world placement to be kept, so the local values have to
    // change instead.
    item->GetTransform().SetParent(&b->GetTransform(), true);
    auto& rect = static_cast<RectTransform&>(item->GetTransform());
    Rect after = rect.WorldRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.width, before.width, 1e-3f);
    EXPECT_NEAR(after.height, before.height, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().x, -45.0f, 1e-3f);  // (10 - 100) / 2, in B's units

    // The item's pivot is its lower-left corner, so the position set here is also the corner of
    // its world rectangle.
    rect.SetPosition({0, 0, 0});
    EXPECT_NEAR(rect.WorldRect().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rect.WorldRect().y, 0.0f, 1e-3f);
}

TEST(RectTransform, ScreenPointToLocalPointUndoesScaleAndRotation) {
    TestWorld t;
    GameObject* go = MakeElement(t, "Box", nullptr, {100, 100, 40, 20});
    auto& rect = static_cast<RectTransform&>(go->GetTransform());
    rect.SetLocalScale({2, 2, 0});  // z 0 must not matter on the UI plane
    glm::vec2 local;
    // (120 - 100) / 2 = 10 and (110 - 100) / 2 = 5: the offset from the pivot, divided by the
    // scale.
    ASSERT_TRUE(rect.ScreenPointToLocalPoint({120, 110}, local));
    EXPECT_NEAR(local.x, 10.0f, 1e-4f);
    EXPECT_NEAR(local.y, 5.0f, 1e-4f);
    // Scaled by 2, the 40 x 20 box covers x from 100 to 180 and y from 100 to 140, so 179 is just
    // inside and 181 just outside.
    EXPECT_TRUE(rect.ContainsScreenPoint({179, 139}));
    EXPECT_FALSE(rect.ContainsScreenPoint({181, 139}));

    rect.SetLocalScale({1, 1, 1});
    rect.SetLocalEulerAngles({30, 0, 90});  // tilted and turned: the slow path
    // A round trip: the local point is taken to the world and its z, no longer 0 because of the
    // tilt, is thrown away. The way back has to find the same x and y on the tilted plane without
    // it.
    glm::vec3 onScreen = rect.TransformPoint({10, 4, 0});
    ASSERT_TRUE(rect.ScreenPointToLocalPoint(glm::vec2(onScreen), local));
    EXPECT_NEAR(local.x, 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, 4.0f, 1e-3f);
}
