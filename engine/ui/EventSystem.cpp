// Pointer dispatch: press, release, click, drag, exit and the wheel.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

namespace {
template <typename H>
bool HasHandler(const GameObject& object) {
    // The handler interfaces aren't derived from Component, so the dynamic_cast goes across to
    // another base of the same object.
    for (const auto& c : object.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object from `from` upwards with an active, enabled H.
template <typename H>
GameObject* FindHandlerObject(GameObject* from) {
    // The object itself is tried before its parents, and a null start gives null, so callers can
    // pass a missed hit straight in.
    for (GameObject* o = from; o; o = o->Parent())
        if (!o->IsDestroyed() && HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls every active, enabled H on the object. Handlers may destroy things: each is looked
// up again by handle before it is called.
template <typename H, typename Call>
void Send(GameObject* object, Call&& call) {
    if (!object || object->IsDestroyed()) return;
    std::vector<Handle<Component>> targets;
    for (const auto& c : object->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    // The enabled state is tested again as well, since an earlier handler in this loop may have
    // disabled a later one.
    for (const auto& handle : targets)
        if (Component* c = handle.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}
}  // namespace

EventSystem* EventSystem::Current() {
    const World* world = World::Current();
    return world ? Current(*world) : nullptr;
}

EventSystem* EventSystem::Current(const World& world) {
    // Systems are listed in the order they were enabled, so among several active ones the one
    // enabled earliest is returned.
    if (const UIRegistry* registry = UIRegistry::Find(world))
        for (const auto& handle : registry->eventSystems)
            if (EventSystem* system = handle.Get(); system && system->IsActiveAndEnabled()) return system;
    return nullptr;
}

void EventSystem::OnEnable() {
    if (World* world = GetWorld()) UIRegistry::Of(*world).eventSystems.emplace_back(this);
}

void EventSystem::OnDisable() {
    const World* world = GetWorld();
    if (UIRegistry* registry = world ? UIRegistry::Find(*world) : nullptr)
        std::erase_if(registry->eventSystems, [this](const Handle<EventSystem>& h) { return h == this || !h.Get(); });
    // A press in progress ends without a click; its handlers hear nothing more.
    down = false;
    // The hover list is cleared without sending exits, and events still queued are dropped.
    data = PointerEventData{};
    hovered.clear();
    queue.clear();
}

void EventSystem::InjectPointer(PointerAction action, glm::vec2 screenPosition) {
    queue.push_back({action, screenPosition});
}

void EventSystem::Scroll(glm::vec2 screenPosition, glm::vec2 notches) {
    queue.push_back({PointerAction::Scroll, screenPosition, notches});
}

void EventSystem::Update() { ProcessPending(); }

void EventSystem::ProcessPending() {
    const World* world = GetWorld();
    // Without a world the events stay queued. An empty queue returns before the layout, so idle
    // frames don't pay for it here.
    if (queue.empty() || !world) return;
    // Hit tests need up-to-date rectangles. This runs once per batch, so a layout change made by a
    // handler isn't brought up to date here until the next batch.
    Canvas::UpdateAllLayouts(*world);
    // Handlers may inject events while the batch runs. Those land in the emptied queue and wait
    // for the next dispatch, so the loop below never walks a vector that is growing.
    auto batch = std::move(queue);
    queue.clear();
    for (const QueuedPointer& event : batch) {
        switch (event.action) {
            case PointerAction::Down: ProcessDown(event.position); break;
            case PointerAction::Move: ProcessMove(event.position); break;
            case PointerAction::Up: ProcessUp(event.position); break;
            case PointerAction::Scroll: ProcessScroll(event.position, event.scroll); break;
        }
    }
}

// Also records the hit in the press data, which is why the wheel does its own raycast. Needs a
// world, which ProcessPending has checked.
GameObject* EventSystem::HitObject(glm::vec2 position) {
    Graphic* hit = UIRaycaster::Raycast(*GetWorld(), position);
    GameObject* object = hit ? &hit->GetGameObject() : nullptr;
    data.pointerCurrentRaycast = object;
    return object;
}

void EventSystem::ProcessDown(glm::vec2 position) {
    // The earlier press is finished at its last known position before its data is overwritten, so
    // its handlers still get their pointer up, and a click if one is due.
    if (down) ProcessUp(data.position);  // a release we never heard of
    data = PointerEventData{};
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    down = true;
    GameObject* target = HitObject(position);
    // Comes before the early return, so a press on empty space also replaces the hover list.
    UpdateHover(target);
    if (!target) return;
    // Without a down handler the click handler takes the press, so a click can still come.
    GameObject* press = FindHandlerObject<PointerDownHandler>(target);
    // Looked up before the down handlers run, since they may change the hierarchy. The handle is
    // stored only after them, and reads as null if they destroyed the object.
    GameObject* drag = FindHandlerObject<DragHandler>(target);
    Handle<GameObject> dragHandle(drag);
    if (press) {
        data.pointerPress = press;
        Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        data.pointerPress = FindHandlerObject<PointerClickHandler>(target);
    }
    data.pointerDrag = dragHandle;
}

void EventSystem::ProcessMove(glm::vec2 position) {
    // Must be taken before the position is overwritten. Both are kept current even with no press
    // in progress.
    data.delta = position - data.position;
    data.position = position;
    if (!down) return;
    // Leaving an object sends its exit but doesn't cancel the click: without a drag, sliding off a
    // button, back on and releasing still clicks it.
    UpdateHover(HitObject(position));
    GameObject* drag = data.pointerDrag.Get();
    if (drag && !data.dragging) {
        glm::vec2 moved = position - data.pressPosition;
        // Compares squares to avoid a root. The distance is measured from the press point, not
        // from the last move: with a threshold of 10, an offset of 6, 8 gives 36 + 64 = 100 and
        // begins the drag.
        if (moved.x * moved.x + moved.y * moved.y >= dragThreshold * dragThreshold) {
            data.dragging = true;
            data.eligibleForClick = false;
            Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
            GameObject* press = data.pointerPress.Get();
            // When a button inside a draggable list took the press, it is released now and
            // forgotten, so ProcessUp sends it no second pointer up. An object that took both
            // press and drag keeps its press until the real release.
            if (press && press != drag) {
                Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
                data.pointerPress.Reset();
            }
        }
    }
    // Not an else: the move that begins a drag also delivers the first OnDrag. The handle is read
    // again because OnBeginDrag may have destroyed the object.
    if (data.dragging)
        Send<DragHandler>(data.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessUp(glm::vec2 position) {
    if (!down) return;
    data.delta = position - data.position;
    data.position = position;
    GameObject* target = HitObject(position);
    GameObject* press = data.pointerPress.Get();
    // Found before the up handlers run, so their changes to the tree don't alter where the release
    // landed.
    Handle<GameObject> clickTarget(FindHandlerObject<PointerClickHandler>(target));
    if (press) Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // Read again because an up handler may have destroyed the object.
    press = data.pointerPress.Get();
    // The release must resolve to the object that took the press. Pressing a button's label and
    // releasing on its background still clicks, as both lead up to the button. The null test
    // matters: on empty space both sides would be null and compare equal.
    if (press && data.eligibleForClick && clickTarget == press)
        Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) Send<EndDragHandler>(data.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
    // Sends exit to everything still under the press, after up, click and end of drag. The press
    // data is reset only afterwards, so exit handlers can still read it.
    UpdateHover(nullptr);
    down = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
}

// The press in progress keeps its own data; the wheel's event is a copy at the wheel's point.
void EventSystem::ProcessScroll(glm::vec2 position, glm::vec2 notches) {
    // Not HitObject, which would overwrite the raycast result of a press in progress.
    Graphic* hit = UIRaycaster::Raycast(*GetWorld(), position);
    GameObject* target = FindHandlerObject<ScrollHandler>(hit ? &hit->GetGameObject() : nullptr);
    if (!target) return;
    PointerEventData wheel = data;
    wheel.position = position;
    // A handler was found, so hit can't be null here.
    wheel.pointerCurrentRaycast = &hit->GetGameObject();
    wheel.scrollDelta = notches;
    Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(wheel); });
}

void EventSystem::UpdateHover(GameObject* target) {
    std::vector<Handle<GameObject>> chain;
    // Ancestors are included so that moving between two children of one panel sends exit to the
    // child left behind, but not to the panel.
    for (GameObject* o = target; o; o = o->Parent()) chain.emplace_back(o);
    auto left = std::move(hovered);
    // Replaced before any handler is called; the loop below works on local lists, so a handler
    // that disables this system and clears the hover list doesn't disturb it.
    hovered = chain;
    for (const auto& handle : left) {
        if (std::find(chain.begin(), chain.end(), handle) != chain.end()) continue;
        Send<PointerExitHandler>(handle.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    }
}

void EventSystem::Serialize(Fields& fields) { fields.Field("dragThreshold", dragThreshold); }

}  // namespace engine
