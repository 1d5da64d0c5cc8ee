// Points of the loop by index and by nearness.
#include "game/stage/NPCLoopPointList.h"

#include <glm/geometric.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// Serves points of a closed loop to its followers: GetNearPointIndex gives a place to join, and
// GetNextPath turns any index, however far it has counted, into a position. Entries are handles
// that may be empty, and both methods allow for that.
bool NPCLoopPointList::GetNextPath(int idx, glm::vec3& point) const {
    const int n = static_cast<int>(loopPathList.size());
    if (n == 0) {
        engine::Log::Error("NPCLoopPointList on '{0}' has no points", GetGameObject().name);
        return false;
    }
    // The remainder of a negative number is negative in C++, hence the added n: with 4 points, -1
    // gives -1, then 3, and 5 gives 1.
    const int wrapped = ((idx % n) + n) % n;
    const engine::Transform* t = loopPathList[static_cast<size_t>(wrapped)].Get();
    if (!t) {
        engine::Log::Error("NPCLoopPointList on '{0}': point {1} is missing", GetGameObject().name, wrapped);
        return false;
    }
    point = t->Position();
    return true;
}

int NPCLoopPointList::GetNearPointIndex(const glm::vec3& pos) const {
    int best = 0;
    float bestDistance = 0.0f;
    bool found = false;
    for (size_t i = 0; i < loopPathList.size(); ++i) {
        const engine::Transform* t = loopPathList[i].Get();
        if (!t) continue;
        const float d = glm::distance(t->Position(), pos);
        // The found flag lets the first existing point in whatever its distance, as bestDistance
        // starts at 0.
        if (found && d >= bestDistance) continue;
        best = static_cast<int>(i);
        bestDistance = d;
        found = true;
    }
    return best;
}

void NPCLoopPointList::Serialize(engine::Fields& fields) { fields.Field("loopPathList", loopPathList); }

}  // namespace game
