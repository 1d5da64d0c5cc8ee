// The running loop of a looping bystander.
#include "game/characters/LoopNPC.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimationListPlayer.h"

namespace game {

// Runs a bystander round the shared loop while that handle resolves, else round its own list. Init
// takes the loop point nearest the character as the current index and may draw a speed, once. The
// routine begun in Start then asks GetNextPoint for each leg, which steps the index first, so the
// run opens towards the point after the nearest one.
void LoopNPC::Init() {
    AnimationCharacter::Init();
    if (const LoopPath* loop = loopPathList.Get()) currentIndex = loop->GetNearPointIndex(GetTransform().Position());
    if (isRandom)
        if (engine::NavMeshAgent* agent = Agent()) agent->speed = engine::Random::Range(MIN_RANDOM_SPEED, MAX_RANDOM_SPEED);
}

bool LoopNPC::HasPoints() const {
    if (const LoopPath* loop = loopPathList.Get()) return loop->HasPoints();
    return !pathList.empty();
}

void LoopNPC::Start() {
    if (!HasPoints()) {
        engine::Log::Warning("LoopNPC '{0}' has no points to run to", GetGameObject().name);
        return;
    }
    loopCoroutine = StartRoutine(LoopCoroutine());
}

std::optional<glm::vec3> LoopNPC::GetNextPoint() {
    glm::vec3 point(0.0f);
    if (const LoopPath* loop = loopPathList.Get()) {
        // No wrap is needed here, since GetNextPath counts round the loop itself: with four
        // points, index 5 means point 1.
        ++currentIndex;
        if (!loop->GetNextPath(currentIndex, point)) return std::nullopt;
    } else {
        currentIndex = (currentIndex + 1) % static_cast<int>(pathList.size());
        const engine::GameObject* object = pathList[static_cast<size_t>(currentIndex)].Get();
        if (!object) return std::nullopt;
        point = object->GetTransform().Position();
    }
    // The scatter is drawn anew for each leg, so two laps do not follow quite the same line.
    if (isRandom) {
        point.x += engine::Random::Range(-POINT_SCATTER, POINT_SCATTER);
        point.z += engine::Random::Range(-POINT_SCATTER, POINT_SCATTER);
    }
    return point;
}

// A stage loop that loses its points gives no point: each try then costs a frame.
engine::Routine LoopNPC::LoopCoroutine() {
    // HasPoints is asked before each leg, not just in Start, because the modulo in GetNextPoint
    // would divide by zero if the loop went away and pathList were empty.
    return WalkPointsCoroutine([this]() -> std::optional<glm::vec3> { return HasPoints() ? GetNextPoint() : std::nullopt; },
                               "Run");
}

void LoopNPC::Serialize(engine::Fields& fields) {
    NavCharacter::Serialize(fields);
    fields.Field("isRandom", isRandom);
    fields.Field("pathList", pathList);
    fields.Field("loopPathList", loopPathList);
}

}  // namespace game
