// The wander loop.
#include "game/characters/WanderNPC.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/animation/AnimationListPlayer.h"

namespace game {

namespace {
// Walks a character between random mesh points around the position it had in Awake. The loop picks
// a point, sends the agent there, waits for arrival or the time limit, then rests. Falls hold the
// loop up before a leg and again before its rest.
constexpr float SAMPLE_DISTANCE = 1.0f;  // metres from the random point to the mesh
}  // namespace

void WanderNPC::Awake() {
    center = GetTransform().Position();
    Init();
}

bool WanderNPC::RandomPoint(const glm::vec3& center, float range, glm::vec3& result) {
    for (int i = 0; i < RANDOM_POINT_TRIES; ++i) {
        engine::NavMeshHit hit;
        // The first try that finds the mesh wins, and the mesh position is returned, not the
        // random point.
        if (engine::NavMesh::SamplePosition(center + engine::Random::InsideUnitSphere() * range, hit, SAMPLE_DISTANCE)) {
            result = hit.position;
            return true;
        }
    }
    result = glm::vec3(0.0f);
    return false;
}

engine::Routine WanderNPC::WaitWhileFalling() {
    while (IsFalling()) co_await engine::NextFrame();
}

engine::Routine WanderNPC::WanderCoroutine() {
    for (;;) {
        co_await WaitWhileFalling();
        // Taken after the fall wait, so an earlier fall does not shorten the leg; one during the
        // leg does use up its time.
        const double breakTime = engine::Time::RealtimeSinceStartup() + breakInterval;
        glm::vec3 point;
        if (!RandomPoint(center, radius, point)) {
            co_await engine::NextFrame();  // 30 more tries next frame
            continue;
        }
        if (engine::NavMeshAgent* agent = Agent()) agent->SetDestination(point);
        if (auto* player = Anim()) player->Play("Walk");
        do {
            co_await engine::NextFrame();
        } while (!IsArrivedAtDistination() && engine::Time::RealtimeSinceStartup() <= breakTime);
        // A fall may have begun during the leg; playing Idle now would replace its animation.
        co_await WaitWhileFalling();
        if (auto* player = Anim()) player->Play("Idle");
        co_await engine::WaitSeconds(engine::Random::Range(MIN_REST, MAX_REST));
    }
}

void WanderNPC::Serialize(engine::Fields& fields) {
    NavCharacter::Serialize(fields);
    fields.Field("radius", radius);
    fields.Field("breakInterval", breakInterval);
}

}  // namespace game
