// DemoNPC: a bystander that walks from point to point of its own list, round and round, and
// turns its model towards the way it moves.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineRunner.h"
#include "game/characters/NavCharacter.h"

namespace game {

class DemoNPC : public NavCharacter {
public:
    std::vector<engine::Handle<engine::GameObject>> pathList;  // the points, in walking order

    void Stop() { loopCoroutine.Dispose(); }
    // Turns the model 0.3 of the way towards the agent's velocity.
    void LerpRotation() override;

    void Awake() override { Init(); }
    void Start() override;
    void OnDestroy() override { Stop(); }
    void Serialize(engine::Fields& fields) override;

protected:
    engine::Routine PlayShirimochiCoroutine(glm::vec3 obstaclePos) override { return BystanderFallCoroutine(obstaclePos); }
    void OnAfterUpdate() override {
        NavCharacter::OnAfterUpdate();
        LerpRotation();
    }

private:
    std::optional<glm::vec3> GetNextPoint();
    engine::Routine LoopCoroutine();

    engine::RoutineHandle loopCoroutine;
    int currentIndex = 0;
};

}  // namespace game
