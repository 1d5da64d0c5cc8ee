// DemoNPC: a bystander that walks from point to point of its own list, round and round, and
// turns its model towards the way it moves.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/characters/PathNPC.h"

namespace game {

class DemoNPC : public PathNPC {
public:
    std::vector<engine::Handle<engine::GameObject>> pathList;  // the points, in walking order

    // Turns the model 0.3 of the way towards the agent's velocity.
    void LerpRotation() override;

    void Start() override;
    void Serialize(engine::Fields& fields) override;

protected:
    void OnAfterUpdate() override {
        NavCharacter::OnAfterUpdate();
        LerpRotation();
    }

private:
    std::optional<glm::vec3> GetNextPoint();
    engine::Routine LoopCoroutine();
};

}  // namespace game
