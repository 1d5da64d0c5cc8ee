// PhysicsSystem: one world's physics step, after each round of FixedUpdate. It moves the
// bodies that have a velocity, finds every overlapping pair of colliders (a sweep over the world
// bounds along x or z, whichever they spread along more, then the exact test), compares the pairs with the last step's, and only
// then delivers the calls: exits first, then enters, then stays, so that leaving one area for
// the next in one step ends inside the next. Callbacks may disable, deactivate or destroy
// anything: a collider that is no longer enabled, active and alive takes part in no further
// call, and its contacts end without an exit.
//
// Each world owns its physics (World::System), made when its first collider or body awakes;
// colliders and bodies register with the world of their own object.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/FrameSystem.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;

class PhysicsSystem : public FrameSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The world's physics, made (and put into the world's frame) on first use.
    static PhysicsSystem& Of(World& world);
    // Colliders and bodies join their own world's physics while enabled on an active object.
    // Unregistering a collider ends its contacts at a cost of those contacts alone.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void Register(Rigidbody& body);
    static void Unregister(Rigidbody& body);

    // One step of the world's physics now (the frame calls it; so may tests and benchmarks).
    static void Step(World& world);
    // The pairs in contact after the last step, less those ended since by an unregistration.
    static size_t ContactCount(const World& world);
    // What the world's physics holds now; 0 when the world has none.
    static size_t ColliderCount(const World& world);
    static size_t BodyCount(const World& world);

    void OnPhysicsStep(World& world) override;

    struct State;  // what is registered and the contacts; defined and used in PhysicsSystem.cpp

private:
    // The physics of the component's own world, when that world has made one.
    static State* Existing(const Component& component);

    std::unique_ptr<State> state;
};

}  // namespace engine
