// InstanceGeometry: where an expanded template instance puts its colliders and labelled
// objects in the world, for the route check and for points other parts are placed from
// (a train's ride and step-off points). Only yaw is followed down the tree: colliders and
// labelled points must not sit below objects tilted about x or z.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/stagebuild/Expression.h"
#include "tools/stagebuild/FloorPlan.h"

namespace stagebuild {

struct WorldPoint {
    double x = 0.0, y = 0.0, z = 0.0;
    double yaw = 0.0;
    Point Ground() const { return {x, z}; }
};

struct ColliderShape {
    std::string tag;
    std::string object;
    bool round = false;  // sphere or capsule: centre and radius; else rect
    Rect rect;
    Point centre;
    double radius = 0.0;
};

struct InstanceGeometry {
    std::vector<ColliderShape> colliders;
    std::map<std::string, WorldPoint> labelled;  // the first object with each label
};

// node is an instance whose root transform is already set; its parent is the world.
InstanceGeometry Measure(const Json& node);

}  // namespace stagebuild
