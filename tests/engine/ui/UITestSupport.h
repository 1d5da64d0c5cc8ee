// Small UI trees built in code for the UI tests: canvases, placed rectangles, graphics and a
// handler that records the pointer events it receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"

namespace uitest {

using namespace engine;
using engine::testing::TestWorld;

// An element at `rect` in its parent's rectangle, measured from the parent's lower-left corner.
inline GameObject* MakeElement(TestWorld& t, const std::string& name, GameObject* parent, Rect rect) {
    GameObject* go = t.Create(name, parent ? &parent->GetTransform() : nullptr);
    RectTransform& r = RectTransform::Require(*go);
    r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    r.SetPivot({0.0f, 0.0f});
    r.SetSizeDelta({rect.width, rect.height});
    r.SetAnchoredPosition({rect.x, rect.y});
    return go;
}

// The first object of that name in the tree, depth first.
inline GameObject* FindNamed(GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (const auto& child : root.Children())
        if (GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

inline GameObject* MakeCanvas(TestWorld& t, const std::string& name, int sortingOrder) {
    GameObject* go = t.Create(name);
    RectTransform::Require(*go);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// An element with an image that takes touches (a sprite so it also draws).
inline GameObject* MakeImage(TestWorld& t, const std::string& name, GameObject* parent, Rect rect) {
    GameObject* go = MakeElement(t, name, parent, rect);
    go->AddComponent<UIImage>()->sprite = "UI/Sprites/White";
    return go;
}

struct PointerRecorder : Component,
                         PointerDownHandler,
                         PointerUpHandler,
                         PointerClickHandler,
                         PointerExitHandler,
                         BeginDragHandler,
                         DragHandler,
                         EndDragHandler {
    std::vector<std::string>* log = nullptr;
    bool dragHandler = true;
    void Record(const std::string& what) {
        if (log) log->push_back(GetGameObject().name + ":" + what);
    }
    void OnPointerDown(PointerEventData&) override { Record("down"); }
    void OnPointerUp(PointerEventData&) override { Record("up"); }
    void OnPointerClick(PointerEventData&) override { Record("click"); }
    void OnPointerExit(PointerEventData&) override { Record("exit"); }
    void OnBeginDrag(PointerEventData&) override { Record("beginDrag"); }
    void OnDrag(PointerEventData&) override { Record("drag"); }
    void OnEndDrag(PointerEventData&) override { Record("endDrag"); }
};

// A headless world at the default 540 x 960 screen with an event system.
class UITest : public ::testing::Test {
protected:
    UITest() {
        Screen::Reset();
        events = t.Create("EventSystem")->AddComponent<EventSystem>();
    }
    ~UITest() override { Screen::Reset(); }

    // The name of the object the point hits after a layout pass, "" for none.
    std::string HitName(glm::vec2 point) {
        Canvas::UpdateAllLayouts();
        Graphic* hit = UIRaycaster::Raycast(point);
        return hit ? hit->GetGameObject().name : "";
    }

    TestWorld t;
    EventSystem* events = nullptr;
};

}  // namespace uitest
