// The physics step: bodies, the sweep, contact bookkeeping and delivery.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

enum class EventKind { Exit, Enter, Stay };

uint64_t IdOf(const Object& object) {
    return (static_cast<uint64_t>(object.SlotIndex()) << 32) | object.SlotGeneration();
}

// A collider kept across the pass. Held as a plain object handle: the slot and generation name
// the collider itself, so resolving needs no type check.
class ColliderRef {
public:
    ColliderRef() = default;
    ColliderRef(const Collider* c) : handle(c) {}  // NOLINT: implicit, like a pointer
    Collider* Get() const { return static_cast<Collider*>(handle.Get()); }

private:
    Handle<Object> handle;
};

struct Contact {
    uint64_t first = 0;   // the smaller id of the two colliders
    uint64_t second = 0;
    ColliderRef a;        // the collider with id `first`
    ColliderRef b;
    uint32_t indexA = 0;  // a's and b's places among the registered colliders in the step that found it
    uint32_t indexB = 0;
    bool ended = false;   // one side was unregistered since that step: no longer a contact
    bool operator<(const Contact& other) const {
        return first != other.first ? first < other.first : second < other.second;
    }
    bool SamePair(const Contact& other) const { return first == other.first && second == other.second; }
};

struct Event {
    EventKind kind;
    ColliderRef a;
    ColliderRef b;
};

struct SweepItem {
    glm::vec3 min, max;
    uint32_t index;  // into the colliders and shapes
    uint64_t id;
    const GameObject* object;
    bool trigger;
};

// A registered collider, with where its contacts of the last step are listed in contactPlaces.
struct RegisteredCollider {
    Collider* collider = nullptr;
    uint32_t contactsBegin = 0;
    uint32_t contactsEnd = 0;
};

constexpr uint32_t NOT_REGISTERED = UINT32_MAX;

}  // namespace

// One world's physics: what is registered, the sweep order kept between steps, the contacts.
struct PhysicsSystem::State {
    std::vector<RegisteredCollider> colliders;  // each collider's physicsIndex is its place here
    std::vector<Rigidbody*> bodies;             // registration order
    std::vector<ColliderShape> shapes;  // per collider, this step
    std::vector<uint32_t> order;        // collider indices by the shapes' minimum on the sweep axis
    int axis = 0;                       // the sweep axis: x or z, whichever the colliders spread along more
    bool orderDirty = true;
    std::vector<SweepItem> sweep;       // scratch
    std::vector<Contact> contacts;      // sorted
    std::vector<uint32_t> contactPlaces;  // per collider of the last step, its places in contacts
    size_t endedContacts = 0;           // contacts marked ended since the last step
    std::vector<Contact> found;         // scratch
    std::vector<Event> events;          // scratch
};

namespace {

using WorldPhysics = PhysicsSystem::State;

bool TakesPart(const Collider* c) { return c && !c->IsDestroyed() && c->IsActiveAndEnabled(); }

void MoveBodies(WorldPhysics& physics) {
    const float dt = Time::FIXED_DELTA_TIME;
    for (size_t i = 0; i < physics.bodies.size(); ++i) {
        Rigidbody* body = physics.bodies[i];
        if (body->isKinematic || body->velocity == glm::vec3(0.0f) || !body->IsActiveAndEnabled()) continue;
        Transform& t = body->GetTransform();
        t.SetPosition(t.Position() + body->velocity * dt);
    }
}

// Stages are long and narrow: sweeping along their length leaves far fewer pairs to test.
void ChooseAxis(WorldPhysics& physics) {
    if (physics.shapes.empty()) return;
    glm::vec3 lo = physics.shapes[0].min, hi = physics.shapes[0].max;
    for (const ColliderShape& s : physics.shapes) {
        lo = glm::min(lo, s.min);
        hi = glm::max(hi, s.max);
    }
    const int axis = (hi.z - lo.z) > (hi.x - lo.x) ? 2 : 0;
    if (axis != physics.axis) physics.orderDirty = true;
    physics.axis = axis;
}

void SortAlongAxis(WorldPhysics& physics) {
    auto& order = physics.order;
    const auto& shapes = physics.shapes;
    const int axis = physics.axis;
    auto less = [&shapes, axis](uint32_t l, uint32_t r) { return shapes[l].min[axis] < shapes[r].min[axis]; };
    if (physics.orderDirty || order.size() != shapes.size()) {
        order.resize(shapes.size());
        for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), less);
        physics.orderDirty = false;
        return;
    }
    // Objects move little between steps, so the last order is nearly sorted already.
    for (size_t i = 1; i < order.size(); ++i) {
        const uint32_t key = order[i];
        size_t j = i;
        while (j > 0 && less(key, order[j - 1])) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = key;
    }
}

void FindContacts(WorldPhysics& physics) {
    const size_t n = physics.colliders.size();
    physics.shapes.resize(n);
    for (size_t i = 0; i < n; ++i) physics.shapes[i] = physics.colliders[i].collider->WorldShape();
    ChooseAxis(physics);
    SortAlongAxis(physics);
    // The sweep reads a compact copy in sweep order; the exact test goes back to the shapes.
    const int axis = physics.axis;
    auto& items = physics.sweep;
    items.clear();
    for (uint32_t index : physics.order) {
        const Collider* c = physics.colliders[index].collider;
        if (c->IsDestroyed()) continue;
        const ColliderShape& s = physics.shapes[index];
        items.push_back({s.min, s.max, index, IdOf(*c), &c->GetGameObject(), c->isTrigger});
    }
    physics.found.clear();
    for (size_t oi = 0; oi < items.size(); ++oi) {
        const SweepItem& i = items[oi];
        for (size_t oj = oi + 1; oj < items.size(); ++oj) {
            const SweepItem& j = items[oj];
            if (j.min[axis] > i.max[axis]) break;
            if ((!i.trigger && !j.trigger) || i.object == j.object) continue;
            if (j.min.x > i.max.x || i.min.x > j.max.x || j.min.y > i.max.y || i.min.y > j.max.y ||
                j.min.z > i.max.z || i.min.z > j.max.z)
                continue;
            if (!Overlaps(physics.shapes[i.index], physics.shapes[j.index])) continue;
            Collider* ci = physics.colliders[i.index].collider;
            Collider* cj = physics.colliders[j.index].collider;
            physics.found.push_back(i.id < j.id ? Contact{i.id, j.id, ci, cj, i.index, j.index}
                                                : Contact{j.id, i.id, cj, ci, j.index, i.index});
        }
    }
    std::sort(physics.found.begin(), physics.found.end());
}

// Compares this step's pairs with the last step's. A pair that vanished because one side was
// disabled or destroyed was already ended at its unregistration and is passed over, so every
// vanished pair left here is a real exit of two live colliders.
void CollectEvents(WorldPhysics& physics) {
    physics.events.clear();
    const auto& before = physics.contacts;
    const auto& now = physics.found;
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (i < before.size() && before[i].ended) {
            ++i;
        } else if (j == now.size() || (i < before.size() && before[i] < now[j])) {
            if (TakesPart(before[i].a.Get()) && TakesPart(before[i].b.Get()))
                physics.events.push_back({EventKind::Exit, before[i].a, before[i].b});
            ++i;
        } else if (i == before.size() || now[j] < before[i]) {
            physics.events.push_back({EventKind::Enter, now[j].a, now[j].b});
            ++j;
        } else {
            physics.events.push_back({EventKind::Stay, now[j].a, now[j].b});
            ++i;
            ++j;
        }
    }
    std::stable_sort(physics.events.begin(), physics.events.end(),
                     [](const Event& l, const Event& r) { return l.kind < r.kind; });
    physics.contacts.swap(physics.found);
}

// Lists each collider's contacts (places in the contact list) together, so that unregistering
// a collider ends its own contacts without looking at the others. Built before any delivery:
// the callbacks may unregister colliders.
void IndexContacts(WorldPhysics& physics) {
    auto& colliders = physics.colliders;
    for (RegisteredCollider& c : colliders) c.contactsEnd = 0;  // first the count of each
    for (const Contact& contact : physics.contacts) {
        ++colliders[contact.indexA].contactsEnd;
        ++colliders[contact.indexB].contactsEnd;
    }
    uint32_t begin = 0;
    for (RegisteredCollider& c : colliders) {
        c.contactsBegin = begin;
        begin += c.contactsEnd;
        c.contactsEnd = c.contactsBegin;  // filled up to its end below
    }
    physics.contactPlaces.resize(begin);
    for (uint32_t place = 0; place < physics.contacts.size(); ++place) {
        const Contact& contact = physics.contacts[place];
        physics.contactPlaces[colliders[contact.indexA].contactsEnd++] = place;
        physics.contactPlaces[colliders[contact.indexB].contactsEnd++] = place;
    }
    physics.endedContacts = 0;
}

// Calls every enabled component on self's object, as long as both colliders take part.
// Components added during the calls are called too; the list is walked by index because
// callbacks may add to it.
void DeliverTo(ColliderRef self, ColliderRef other, EventKind kind) {
    Collider* s = self.Get();
    if (!TakesPart(s)) return;
    GameObject& object = s->GetGameObject();
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        Collider* o = other.Get();
        if (!TakesPart(self.Get()) || !TakesPart(o)) return;
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Enter: c->OnTriggerEnter(*o); break;
            case EventKind::Stay: c->OnTriggerStay(*o); break;
            case EventKind::Exit: c->OnTriggerExit(*o); break;
        }
    }
}

void DeliverEvents(WorldPhysics& physics) {
    // Callbacks may register colliders and so grow the scratch list: walk a copy.
    std::vector<Event> events;
    events.swap(physics.events);
    for (const Event& e : events) {
        DeliverTo(e.a, e.b, e.kind);
        DeliverTo(e.b, e.a, e.kind);
    }
    events.clear();
    if (physics.events.empty()) physics.events.swap(events);  // keep the storage
}

}  // namespace

PhysicsSystem::PhysicsSystem() : state(std::make_unique<State>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(World& world) { return world.System<PhysicsSystem>(); }

PhysicsSystem::State* PhysicsSystem::Existing(const Component& component) {
    const World* world = component.GetWorld();
    const PhysicsSystem* system = world ? world->FindSystem<PhysicsSystem>() : nullptr;
    return system ? system->state.get() : nullptr;
}

void PhysicsSystem::Register(Collider& collider) {
    World* world = collider.GetWorld();
    if (!world) return;
    State& physics = *Of(*world).state;
    const uint32_t index = collider.physicsIndex;
    if (index < physics.colliders.size() && physics.colliders[index].collider == &collider) return;
    collider.physicsIndex = static_cast<uint32_t>(physics.colliders.size());
    physics.colliders.push_back({&collider, 0, 0});  // no contacts until the next step finds them
    physics.orderDirty = true;
}

// Ends the collider's contacts (marked, not removed: the list is replaced at the next step) and
// moves the last registered collider into its place.
void PhysicsSystem::Unregister(Collider& collider) {
    const uint32_t index = collider.physicsIndex;
    State* physics = Existing(collider);
    if (!physics || index >= physics->colliders.size() || physics->colliders[index].collider != &collider) return;
    const RegisteredCollider& entry = physics->colliders[index];
    for (uint32_t k = entry.contactsBegin; k < entry.contactsEnd; ++k) {
        Contact& contact = physics->contacts[physics->contactPlaces[k]];
        if (contact.ended) continue;
        contact.ended = true;
        ++physics->endedContacts;
    }
    if (index + 1 != physics->colliders.size()) {
        physics->colliders[index] = physics->colliders.back();
        physics->colliders[index].collider->physicsIndex = index;
    }
    physics->colliders.pop_back();
    collider.physicsIndex = NOT_REGISTERED;
    physics->orderDirty = true;
}

void PhysicsSystem::Register(Rigidbody& body) {
    World* world = body.GetWorld();
    if (!world) return;
    auto& bodies = Of(*world).state->bodies;
    if (std::find(bodies.begin(), bodies.end(), &body) == bodies.end()) bodies.push_back(&body);
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    if (State* physics = Existing(body)) std::erase(physics->bodies, &body);
}

void PhysicsSystem::Step(World& world) {
    PhysicsSystem* system = world.FindSystem<PhysicsSystem>();
    if (!system) return;
    State& physics = *system->state;
    MoveBodies(physics);
    FindContacts(physics);
    CollectEvents(physics);
    IndexContacts(physics);
    DeliverEvents(physics);
}

size_t PhysicsSystem::ContactCount(const World& world) {
    const PhysicsSystem* system = world.FindSystem<PhysicsSystem>();
    return system ? system->state->contacts.size() - system->state->endedContacts : 0;
}

size_t PhysicsSystem::ColliderCount(const World& world) {
    const PhysicsSystem* system = world.FindSystem<PhysicsSystem>();
    return system ? system->state->colliders.size() : 0;
}

size_t PhysicsSystem::BodyCount(const World& world) {
    const PhysicsSystem* system = world.FindSystem<PhysicsSystem>();
    return system ? system->state->bodies.size() : 0;
}

void PhysicsSystem::OnPhysicsStep(World& world) { Step(world); }

}  // namespace engine
