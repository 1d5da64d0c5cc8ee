// Train: a train's doors, the player's walks into it and out of it, the puffs of stepping off,
// and the timeline markers that drive them. Door slides are relative: each opening and each
// closing moves every leaf by the full slide from wherever it stands, and slides running at
// once add up, so an opening followed by a closing always brings the leaves back.
#pragma once

#include <vector>

#include "engine/animation/NotificationReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/particles/ParticleSystem.h"

namespace game {

class PlayableCharacter;

class Train : public engine::Component, public engine::NotificationReceiver {
public:
    static constexpr float OPEN_SLIDE_RIGHT_DOOR = -1.5f;  // metres along a leaf's local z
    static constexpr float OPEN_SLIDE_LEFT_DOOR = 1.5f;
    static constexpr float DOOR_SLIDE_TIME = 0.3f;         // seconds
    static constexpr float WALK_TIME = 2.2f;               // seconds of either walk

    std::vector<engine::Handle<engine::Transform>> rightDoorList;
    std::vector<engine::Handle<engine::Transform>> leftDoorList;
    std::vector<engine::Handle<engine::ParticleSystem>> stepOffEffectList;
    engine::Handle<engine::Transform> rideTransform;     // inside: where boarding ends
    engine::Handle<engine::Transform> stepOffTransform;  // on the platform: where stepping off ends
    engine::Handle<PlayableCharacter> playerCharacter;

    // reverse true (the game's own calls) slides the leaves the opposite way from false (door
    // markers): right leaves by -1 * OPEN_SLIDE_RIGHT_DOOR, left ones by -1 * OPEN_SLIDE_LEFT_DOOR.
    void OpenDoors(bool reverse);
    // The same slides exchanged: CloseDoors(r) undoes OpenDoors(r).
    void CloseDoors(bool reverse);
    // The boarding walk: through the stage's ride midpoint (when it has one) to rideTransform
    // in 2.2 s, looking ahead, then Idle. Nothing without a player or a ride point.
    void RideTrain();
    // The step-off walk: straight to where stepOffTransform is now, in 2.2 s, then Idle.
    void StepOffTrain();
    // Plays every step-off effect and leaves it where it is in the world.
    void StepOff();
    // Shows or hides the player's object and sets its alive flag to match.
    void ExecPlayerShowMarker(const engine::TimelineMarker& notification);

    void OnNotify(engine::PlayableDirector& origin, const engine::TimelineMarker& notification) override;
    void Serialize(engine::Fields& fields) override;

private:
    void Slide(const std::vector<engine::Handle<engine::Transform>>& doors, float distance);
    void ExecTrainDoorMarker(const engine::TimelineMarker& notification);
    void ExecTrainStepOffMarker(const engine::TimelineMarker& notification);
    void ExecTrainRideMarker(const engine::TimelineMarker& notification);
};

}  // namespace game
