// EventSystem: turns the one pointer's presses, moves and releases into UI events.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Input (the platform bridge, tests, scripted runs) injects pointer events at screen points
// (pixels, origin lower-left, y up; see Screen::FromWindowPoint); they are queued and
// dispatched in this component's Update, in order, after the layout is brought up to date.
//
// Events: pointer down and click go to the nearest handler from the touched object up; up goes
// to the object that took the press; a move of dragThreshold pixels or more from the press
// point begins a drag on the nearest drag handler, which cancels the click (and, when the
// press went to another object, sends it its pointer up at once); exit goes to each object the
// pointer leaves while pressed, and to all of them when it is lifted (touch: there is no hover
// without a press); a wheel turn goes to the nearest scroll handler from the object under the
// pointer up, without touching a press in progress. Only active, enabled components receive
// events. The boot scene carries
// one; Current() is the first enabled one of a world (by default the current world).
class EventSystem : public Component {
public:
    enum class PointerAction { Down, Move, Up, Scroll };
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;  // screen pixels

    float dragThreshold = DEFAULT_DRAG_THRESHOLD;

    static EventSystem* Current(const World& world);
    static EventSystem* Current();

    void InjectPointer(PointerAction action, glm::vec2 screenPosition);
    void PointerDown(glm::vec2 screenPosition) { InjectPointer(PointerAction::Down, screenPosition); }
    void PointerMove(glm::vec2 screenPosition) { InjectPointer(PointerAction::Move, screenPosition); }
    void PointerUp(glm::vec2 screenPosition) { InjectPointer(PointerAction::Up, screenPosition); }
    // A wheel turn of `notches` (+y away from the user) with the pointer at the point.
    void Scroll(glm::vec2 screenPosition, glm::vec2 notches);
    // A press and a release at one point (delivered in the next dispatch).
    void Tap(glm::vec2 screenPosition) {
        PointerDown(screenPosition);
        PointerUp(screenPosition);
    }
    size_t PendingCount() const { return queue.size(); }
    // Dispatches the queued events now instead of at the next Update.
    void ProcessPending();

    bool IsPointerDown() const { return down; }
    const PointerEventData& CurrentPointer() const { return data; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& fields) override;

private:
    struct QueuedPointer {
        PointerAction action;
        glm::vec2 position;
        glm::vec2 scroll{0.0f};
    };

    void ProcessDown(glm::vec2 position);
    void ProcessMove(glm::vec2 position);
    void ProcessUp(glm::vec2 position);
    void ProcessScroll(glm::vec2 position, glm::vec2 notches);
    GameObject* HitObject(glm::vec2 position);
    void UpdateHover(GameObject* target);

    std::vector<QueuedPointer> queue;
    PointerEventData data;
    bool down = false;
    std::vector<Handle<GameObject>> hovered;  // the touched object and its ancestors
};

}  // namespace engine
