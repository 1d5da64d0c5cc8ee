// PathNPC: the base of the bystanders that walk a list of points, leg after leg and round
// again: DemoNPC walks its own points, LoopNPC runs the stage's loop or its own. Both fall the
// same way, the bystanders' way below; a WanderNPC seeks its own points and keeps the fall of
// every character.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/routine/RoutineRunner.h"
#include "game/characters/NavCharacter.h"

namespace game {

class PathNPC : public NavCharacter {
public:
    // Ends the walking loop.
    void Stop() { loopCoroutine.Dispose(); }

    void Awake() override { Init(); }
    void OnDestroy() override { Stop(); }

protected:
    // A bystander on a path takes no damage and has no turning to lose; it plays "Idle" before
    // it falls, so that a second hit starts its fall over from the beginning.
    engine::Routine PlayShirimochiCoroutine(glm::vec3 obstaclePos) override {
        return FallCoroutine(obstaclePos, {.holdsTurning = false, .costsAHeart = false, .idleFirst = true});
    }
    // Walks leg after leg: each leg goes to the next point, plays the state and waits (a frame at
    // least) for the arrival test. A missing point costs a frame and goes on to the next one.
    engine::Routine WalkPointsCoroutine(std::function<std::optional<glm::vec3>()> nextPoint, std::string stateName);

    engine::RoutineHandle loopCoroutine;
    int currentIndex = 0;  // the index of the point last chosen
};

}  // namespace game
