// The walking loop of a bystander on a path.
#include "game/characters/PathNPC.h"

#include "game/animation/AnimationListPlayer.h"

namespace game {

// Sends the agent to one supplied point after another, playing the named state for each leg. The
// loop has no exit of its own; it runs until its routine is disposed of or its component
// destroyed. Yielding before the arrival test keeps a run of missing points from spinning within
// one frame.
engine::Routine PathNPC::WalkPointsCoroutine(std::function<std::optional<glm::vec3>()> nextPoint, std::string stateName) {
    for (;;) {
        const std::optional<glm::vec3> point = nextPoint();
        if (point) {
            if (engine::NavMeshAgent* agent = Agent()) agent->SetDestination(*point);
            if (auto* player = Anim()) player->Play(stateName);
        }
        do {
            co_await engine::NextFrame();
        } while (point && !IsArrivedAtDistination());
    }
}

}  // namespace game
