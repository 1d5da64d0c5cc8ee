// The walking loop and the turning of a walking bystander.
#include "game/characters/DemoNPC.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimationListPlayer.h"

namespace game {

// Keeps a bystander walking round its own list of points. Start launches the routine that asks
// GetNextPoint for each leg, while LerpRotation turns the model by the agent's velocity. Start
// turns an empty list away because GetNextPoint takes the index modulo the list size.
void DemoNPC::Start() {
    if (pathList.empty()) {
        engine::Log::Warning("DemoNPC '{0}' has no points to walk to", GetGameObject().name);
        return;
    }
    loopCoroutine = StartRoutine(LoopCoroutine());
}

// The index steps before it is read: from the initial 0, three points are visited as 1, 2, 0.
std::optional<glm::vec3> DemoNPC::GetNextPoint() {
    const int n = static_cast<int>(pathList.size());
    currentIndex = (currentIndex + 1) % n;
    if (const engine::GameObject* point = pathList[static_cast<size_t>(currentIndex)].Get())
        return point->GetTransform().Position();
    return std::nullopt;
}

engine::Routine DemoNPC::LoopCoroutine() {
    return WalkPointsCoroutine([this] { return GetNextPoint(); }, "Walk");
}

void DemoNPC::LerpRotation() {
    engine::Transform* model = BaseModel();
    const engine::NavMeshAgent* agent = Agent();
    if (!model || !agent) return;
    const glm::vec3 v = agent->Velocity();
    // At 0.01 m/s or less over the ground the model keeps its facing, as so small a velocity gives
    // no usable direction.
    if (v.x * v.x + v.z * v.z <= 0.0001f) return;
    TurnModelTowards(*model, v);
}

void DemoNPC::Serialize(engine::Fields& fields) {
    NavCharacter::Serialize(fields);
    fields.Field("pathList", pathList);
}

}  // namespace game
