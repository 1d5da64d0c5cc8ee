// What objects keep about their place in the hierarchy: whether they are active in it, and
// their transforms' world values. After every kind of change, anywhere above, both read the
// same as when worked out afresh from the local values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

bool ActiveByWalking(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (!o->ActiveSelf()) return false;
    return true;
}

void Collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child, out);
}

std::vector<GameObject*> Everything(Scene& scene) {
    std::vector<GameObject*> out;
    for (const auto& root : scene.Roots()) Collect(*root, out);
    return out;
}

// Reads what OnEnable sees of its own object, to show the state is current inside callbacks.
struct ActiveProbe : Component {
    explicit ActiveProbe(std::vector<std::string>* logTo) : log(logTo) {}
    std::vector<std::string>* log;
    void OnEnable() override {
        log->push_back(GetGameObject().name + (GetGameObject().ActiveInHierarchy() ? " on" : " off"));
    }
};

}  // namespace

// Roots A and B; A > A1 > A2 and B > B1. Each step changes the tree and every object is checked.
TEST(HierarchyState, ActiveInHierarchyFollowsActivationAndReparentingBelowAndAbove) {
    std::vector<std::string> log;
    TestWorld t;
    GameObject* a = t.Create("A");
    GameObject* a1 = t.Create("A1", &a->GetTransform());
    GameObject* a2 = t.Create("A2", &a1->GetTransform());
    GameObject* b = t.Create("B");
    GameObject* b1 = t.Create("B1", &b->GetTransform());
    for (GameObject* o : {a, a1, a2, b, b1}) o->AddComponent<ActiveProbe>(&log);
    log.clear();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"deactivate a middle object", [&] { a1->SetActive(false); }},
        {"deactivate a root above it", [&] { a->SetActive(false); }},
        {"activate the middle again under the inactive root", [&] { a1->SetActive(true); }},
        {"move the middle under an active root", [&] { a1->GetTransform().SetParent(&b->GetTransform()); }},
        {"deactivate the leaf itself", [&] { a2->SetActive(false); }},
        {"move the leaf to be a root", [&] { a2->GetTransform().SetParent(nullptr); }},
        {"activate the leaf as a root", [&] { a2->SetActive(true); }},
        {"make an object under an inactive one", [&] { t.Create("New", &a->GetTransform()); }},
        {"deactivate a root with two levels below", [&] { b->SetActive(false); }},
        {"move an inactive subtree under an inactive root", [&] { b1->GetTransform().SetParent(&a->GetTransform()); }},
        {"activate both roots", [&] {
             a->SetActive(true);
             b->SetActive(true);
         }},
    };
    for (const Step& step : steps) {
        step.change();
        for (GameObject* o : Everything(t.scene)) EXPECT_EQ(o->ActiveInHierarchy(), ActiveByWalking(*o)) << step.what << ": " << o->name;
    }
    // Each OnEnable saw its object active (and only objects that became active were enabled).
    for (const std::string& line : log) EXPECT_EQ(line.substr(line.size() - 3), " on") << line;
    EXPECT_FALSE(log.empty());
}

namespace {

// The world values of a transform worked out from the local values, the way Transform does.
struct Fresh {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

Fresh WorkOut(const Transform& t) {
    Transform* parent = t.Parent();
    if (!parent) return {t.LocalMatrix(), t.LocalRotation(), t.LocalScale()};
    Fresh above = WorkOut(*parent);
    return {above.matrix * t.LocalMatrix(), glm::normalize(above.rotation * t.LocalRotation()), above.scale * t.LocalScale()};
}

void ExpectFresh(const Transform& t, const std::string& where) {
    const Fresh fresh = WorkOut(t);
    EXPECT_EQ(t.LocalToWorldMatrix(), fresh.matrix) << where;
    EXPECT_EQ(t.WorldToLocalMatrix(), glm::inverse(fresh.matrix)) << where;
    EXPECT_EQ(t.Rotation(), fresh.rotation) << where;
    EXPECT_EQ(t.LossyScale(), fresh.scale) << where;
    Transform* parent = t.Parent();
    const glm::vec3 position = parent ? glm::vec3(WorkOut(*parent).matrix * glm::vec4(t.LocalPosition(), 1.0f)) : t.LocalPosition();
    EXPECT_EQ(t.Position(), position) << where;
}

void ReadAll(Scene& scene) {
    for (GameObject* o : Everything(scene)) {
        const Transform& t = o->GetTransform();
        (void)t.LocalToWorldMatrix();
        (void)t.WorldToLocalMatrix();
        (void)t.Rotation();
        (void)t.LossyScale();
    }
}

}  // namespace

// A chain R > M > L > K beside a root O, all read (so their world values are kept) before each
// change; after it every transform must read as worked out afresh.
TEST(HierarchyState, WorldValuesAreWorkedOutAgainAfterAnyChangeAboveOrOfTheTransformItself) {
    using Change = std::function<void(Transform&, Transform& other)>;
    const std::pair<const char*, Change> changes[] = {
        {"SetLocalPosition", [](Transform& t, Transform&) { t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.5f, -1, 2)); }},
        {"SetLocalRotation", [](Transform& t, Transform&) { t.SetLocalRotation(Math::EulerToQuat({10, 20, 30})); }},
        {"SetLocalEulerAngles", [](Transform& t, Transform&) { t.SetLocalEulerAngles({0, 75, 5}); }},
        {"SetLocalScale", [](Transform& t, Transform&) { t.SetLocalScale({2, 0.5f, 3}); }},
        {"SetPosition", [](Transform& t, Transform&) { t.SetPosition({4, 5, 6}); }},
        {"SetRotation", [](Transform& t, Transform&) { t.SetRotation(Math::EulerToQuat({0, -40, 0})); }},
        {"SetEulerAngles", [](Transform& t, Transform&) { t.SetEulerAngles({15, 0, 0}); }},
        {"Rotate", [](Transform& t, Transform&) { t.Rotate({0, 33, 0}); }},
        {"LookAt", [](Transform& t, Transform&) { t.LookAt({10, 2, -7}); }},
        {"SetParent keeping the world placement", [](Transform& t, Transform& other) { t.SetParent(&other, true); }},
        {"SetParent keeping the local values", [](Transform& t, Transform& other) { t.SetParent(&other, false); }},
        {"SetParent to a root", [](Transform& t, Transform&) { t.SetParent(nullptr, false); }},
        {"ReplaceTransform", [](Transform& t, Transform&) { t.GetGameObject().ReplaceTransform(Component::Make<Transform>()); }},
    };
    for (const char* target : {"R", "M", "L"}) {
        for (const auto& [what, change] : changes) {
            const std::string where = std::string(what) + " of " + target;
            TestWorld t;
            GameObject* o = t.Create("O");
            o->GetTransform().SetLocalPosition({-3, 1, 8});
            o->GetTransform().SetLocalEulerAngles({0, 120, 0});
            o->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
            Transform* parent = nullptr;
            for (const char* name : {"R", "M", "L", "K"}) {
                GameObject* link = t.Create(name, parent);
                link->GetTransform().SetLocalPosition({1, 2, 3});
                link->GetTransform().SetLocalEulerAngles({5, 30, 0});
                link->GetTransform().SetLocalScale({1, 2, 1});
                parent = &link->GetTransform();
            }
            ReadAll(t.scene);
            change(t.world.Find(target)->GetTransform(), o->GetTransform());
            for (GameObject* each : Everything(t.scene)) ExpectFresh(each->GetTransform(), where + ", " + each->name);
        }
    }
}
