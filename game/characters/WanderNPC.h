// WanderNPC: a bystander that walks to random points of the navigation mesh around where it
// started, resting between legs. A leg ends on arrival or after breakInterval seconds of real
// time; the rest lasts 0.5 to 2 seconds of game time. While one of its falls is under way the
// fall has the agent and the animation to itself: the wander loop waits. It keeps the fall of
// every character: with no damage handler and no play that fall costs it nothing, and since its
// loop stands still while it falls, it needs no fall of its own.
#pragma once

#include <glm/vec3.hpp>

#include "engine/routine/RoutineRunner.h"
#include "game/characters/NavCharacter.h"

namespace game {

class WanderNPC : public NavCharacter {
public:
    static constexpr int RANDOM_POINT_TRIES = 30;
    static constexpr float MIN_REST = 0.5f;  // seconds of game time
    static constexpr float MAX_REST = 2.0f;

    float radius = 0.0f;         // metres from the centre that points are sought within
    float breakInterval = 0.0f;  // seconds of real time a leg may last

    const glm::vec3& Center() const { return center; }
    void Stop() { wanderCoroutine.Dispose(); }

    void Awake() override;
    void Start() override { wanderCoroutine = StartRoutine(WanderCoroutine()); }
    void OnDestroy() override { Stop(); }
    void Serialize(engine::Fields& fields) override;

    // A mesh point near a random point within range of center; false (and zero) when 30
    // tries find none.
    static bool RandomPoint(const glm::vec3& center, float range, glm::vec3& result);

private:
    engine::Routine WanderCoroutine();
    engine::Routine WaitWhileFalling();

    engine::RoutineHandle wanderCoroutine;
    glm::vec3 center{0.0f};
};

}  // namespace game
