// LoopNPC: a bystander that runs a loop of points: the stage's shared loop when it has one,
// else its own list; with isRandom, at a random speed and a little off each point.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineRunner.h"
#include "game/characters/LoopPath.h"
#include "game/characters/NavCharacter.h"

namespace game {

class LoopNPC : public NavCharacter {
public:
    static constexpr float MIN_RANDOM_SPEED = 1.0f;  // m/s
    static constexpr float MAX_RANDOM_SPEED = 3.0f;  // m/s
    static constexpr float POINT_SCATTER = 0.5f;     // metres off each point on x and z, at most

    bool isRandom = false;
    std::vector<engine::Handle<engine::GameObject>> pathList;  // its own points
    engine::Handle<LoopPath> loopPathList;                     // the stage's loop; replaces pathList

    void Stop() { loopCoroutine.Dispose(); }
    int CurrentIndex() const { return currentIndex; }

    void Init() override;
    void Awake() override { Init(); }
    void Start() override;
    void OnDestroy() override { Stop(); }
    void Serialize(engine::Fields& fields) override;

protected:
    engine::Routine PlayShirimochiCoroutine(glm::vec3 obstaclePos) override { return BystanderFallCoroutine(obstaclePos); }

private:
    bool HasPoints() const;
    std::optional<glm::vec3> GetNextPoint();
    engine::Routine LoopCoroutine();

    engine::RoutineHandle loopCoroutine;
    int currentIndex = 0;
};

}  // namespace game
