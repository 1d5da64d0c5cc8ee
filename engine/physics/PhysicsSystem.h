// PhysicsSystem: the frame's physics step, after each round of FixedUpdate. It moves the
// bodies that have a velocity, finds every overlapping pair of colliders (a sweep over the world
// bounds along x or z, whichever they spread along more, then the exact test), compares the pairs with the last step's, and only
// then delivers the calls: exits first, then enters, then stays, so that leaving one area for
// the next in one step ends inside the next. Callbacks may disable, deactivate or destroy
// anything: a collider that is no longer enabled, active and alive takes part in no further
// call, and its contacts end without an exit.
#pragma once

#include <cstddef>

#include "engine/core/FrameSystem.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem : public FrameSystem {
public:
    // Registers the system with the world once; later calls do nothing.
    static void Attach(World& world);
    // Colliders and bodies join the current world's physics while enabled on an active object.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void Register(Rigidbody& body);
    static void Unregister(Rigidbody& body);

    // One step of the world's physics now (the frame calls it; so may tests and benchmarks).
    static void Step(World& world);
    // The pairs in contact after the last step.
    static size_t ContactCount(World& world);

    void OnPhysicsStep(World& world) override;

private:
    static PhysicsSystem& Instance();
};

}  // namespace engine
