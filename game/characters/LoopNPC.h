// LoopNPC: a bystander that runs a loop of points: the stage's shared loop when it has one,
// else its own list; with isRandom, at a random speed and a little off each point.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/characters/LoopPath.h"
#include "game/characters/PathNPC.h"

namespace game {

class LoopNPC : public PathNPC {
public:
    static constexpr float MIN_RANDOM_SPEED = 1.0f;  // m/s
    static constexpr float MAX_RANDOM_SPEED = 3.0f;  // m/s
    static constexpr float POINT_SCATTER = 0.5f;     // metres off each point on x and z, at most

    bool isRandom = false;
    std::vector<engine::Handle<engine::GameObject>> pathList;  // its own points
    engine::Handle<LoopPath> loopPathList;                     // the stage's loop; replaces pathList

    int CurrentIndex() const { return currentIndex; }

    void Init() override;
    void Start() override;
    void Serialize(engine::Fields& fields) override;

private:
    bool HasPoints() const;
    std::optional<glm::vec3> GetNextPoint();
    engine::Routine LoopCoroutine();
};

}  // namespace game
