// FloatingStickWidget: a stick drawn under the finger that reports its direction through
// callbacks and fades out after each drag. InputPanel and UIGameStick are the two forms of it
// that screens can place.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Points are in the widget's own rectangle; knob and base are placed by anchored position, so
// they are its children with anchors at its pivot. A press shows the widget (alpha 1) and puts
// the knob under the finger with the base where it was relative to the knob; a drag moves the
// knob, drags the base along past `distance` and reports the direction scaled by the squared
// ratio of the offset to `distance`; the end of a drag puts both back, reports (0, 0) and fades
// the widget out over hideInterval seconds. A tap without a drag leaves it shown.
class FloatingStickWidget : public engine::Component,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler,
                            public engine::PointerExitHandler,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler {
public:
    using StickCallback = std::function<void(glm::vec2)>;

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::RectTransform> stickBase;
    engine::Handle<engine::RectTransform> stickTop;
    float distance = 0.0f;      // canvas units
    float hideInterval = 0.0f;  // seconds of game time

    void Init(StickCallback move, StickCallback cancel);
    // Base, then knob, back to where they were when the widget was created.
    void ResetPosition();

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Serialize(engine::Fields& fields) override;

private:
    glm::vec2 LocalPoint(glm::vec2 screenPoint) const;

    StickCallback onMove;
    StickCallback onCancel;
    glm::vec2 downPosition{0.0f};
    glm::vec2 initTopPosition{0.0f};
    glm::vec2 initBasePosition{0.0f};
    glm::vec2 offset{0.0f};  // knob minus base at creation
    float distanceSqrt = 0.0f;
    float hideTimer = 0.0f;
    bool endFlag = false;
    engine::Handle<engine::RectTransform> canvasRT;  // its own rectangle
};

}  // namespace game
