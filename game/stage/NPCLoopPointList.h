// NPCLoopPointList: a loop of points that running bystanders follow, shared by all of them on
// a stage.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/LoopPath.h"

namespace game {

class NPCLoopPointList : public LoopPath {
public:
    std::vector<engine::Handle<engine::Transform>> loopPathList;  // in loop order

    bool HasPoints() const override { return !loopPathList.empty(); }
    // The world position of point idx, counted round the loop (idx modulo the number of
    // points). False, with an error logged, when the list has no points or that entry is gone.
    bool GetNextPath(int idx, glm::vec3& point) const override;
    // The index of the point nearest to pos (straight line); the first of equally near points
    // wins; 0 when the list has none.
    int GetNearPointIndex(const glm::vec3& pos) const override;

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
