// A subsystem that takes part in the frame (input, physics, animation, navigation, camera,
// rendering). World::RunFrame calls each registered system at its phase, in registration order;
// a system added or removed during a phase takes part from the next phase on.
#pragma once

namespace engine {

class World;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput(World&) {}            // phase 1: pump events, update devices, fire actions
    virtual void OnPhysicsStep(World&) {}      // phase 3: after each FixedUpdate round
    virtual void OnAnimate(World&) {}          // phase 6: timelines, animation graphs
    virtual void OnNavigate(World&) {}         // phase 6: navigation agents (after animation)
    virtual void OnCamera(World&) {}           // phase 7: after LateUpdate
    virtual void OnRender(World&) {}           // phase 8
};

}  // namespace engine
