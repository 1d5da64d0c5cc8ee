// Forwarding pointer events to the UI and locating UI objects.
#include "engine/ui/UIInput.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

// Hands pointer events to the current EventSystem in the order given, and finds named UI objects
// on the window. Screen converts in both directions, so a point from LocateOnWindow can serve as
// the position of an event. Without an event system the events are dropped.
void UIInput::ForwardPointerEvents(const std::vector<PointerEvent>& events) {
    EventSystem* eventSystem = EventSystem::Current();
    if (!eventSystem) return;
    for (const PointerEvent& e : events) {
        if (e.source == PointerSource::Mouse && e.button != PointerButton::Left) continue;
        glm::vec2 point = Screen::FromWindowPoint(e.position);
        switch (e.type) {
            case PointerEventType::Down: eventSystem->PointerDown(point); break;
            case PointerEventType::Move: eventSystem->PointerMove(point); break;
            case PointerEventType::Up: eventSystem->PointerUp(point); break;
            case PointerEventType::Scroll: eventSystem->Scroll(point, e.scroll); break;
        }
    }
}

std::optional<glm::vec2> UIInput::LocateOnWindow(const std::string& objectName) {
    World* world = World::Current();
    GameObject* object = world ? world->Find(objectName) : nullptr;
    // An object whose transform is not a RectTransform has no rectangle to aim at, so it counts as
    // not found.
    auto* rect = object ? dynamic_cast<RectTransform*>(&object->GetTransform()) : nullptr;
    if (!rect) return std::nullopt;
    // The rectangle is read only after a layout pass, so that changes made since the last one are
    // in the returned centre.
    Canvas::UpdateAllLayouts();
    const Rect r = rect->WorldRect();
    return Screen::ToWindowPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

}  // namespace engine
