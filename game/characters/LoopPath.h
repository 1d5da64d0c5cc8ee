// LoopPath: a loop of points that running bystanders follow, counted round and round. A LoopNPC
// knows only this; the stage's NPCLoopPointList is the one the stages use, so the bystanders stay
// below the stage that holds their loop.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class LoopPath : public engine::Component {
public:
    virtual bool HasPoints() const = 0;
    // The world position of point idx, counted round the loop (idx modulo the number of points);
    // false when there is none to give.
    virtual bool GetNextPath(int idx, glm::vec3& point) const = 0;
    // The index of the point nearest to pos; the first of equally near points wins.
    virtual int GetNearPointIndex(const glm::vec3& pos) const = 0;
};

}  // namespace game
