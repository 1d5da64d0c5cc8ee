// Walking an instance's tree with positions and yaws to find its colliders and labels.
#include "tools/stagebuild/InstanceGeometry.h"

#include <algorithm>
#include <cmath>

namespace stagebuild {

namespace {

// Flattens an instance's JSON tree into a list of colliders and a set of labelled points. Measure
// starts Walk at the root, and Walk passes each node's accumulated position and yaw down to its
// children while adding to one shared result. Only yaw is followed, so shapes are footprints on
// the ground plane. Absent fields fall back to defaults.
double Component3(const Json& vec, size_t i, double fallback) {
    return vec.is_array() && vec.size() > i && vec[i].is_number() ? vec[i].get<double>() : fallback;
}

// A 2 x 2 box at 45 degrees has a diagonal of about 2.83 and gets a square with that side, which
// holds it at any yaw.
Rect BoxRect(Point centre, double sx, double sz, double yaw) {
    if (auto r = Footprint(centre, sx, sz, yaw)) return *r;
    const double half = std::hypot(sx, sz) * 0.5;  // tilted boxes: a square that holds them
    return Rect::Around(centre, half * 2, half * 2);
}

void Walk(const Json& node, const WorldPoint& parent, InstanceGeometry& out) {
    // A copy, so a node's offset reaches its own children but not its siblings.
    WorldPoint here = parent;
    if (node.contains("transform")) {
        const Json& t = node["transform"];
        const Json position = t.value("position", Json::array({0, 0, 0}));
        // The position is given in the parent's axes, so the parent's yaw turns it: (0, 0, 2)
        // under a parent facing 90 lies 2 along +x. The node's own yaw is added afterwards and
        // affects only what hangs on it.
        const Point offset = Rotate({Component3(position, 0, 0), Component3(position, 2, 0)}, parent.yaw);
        here.x += offset.x;
        here.z += offset.z;
        here.y += Component3(position, 1, 0);
        here.yaw = NormalYaw(parent.yaw + Component3(t.value("rotation", Json::array({0, 0, 0})), 1, 0));
    }
    if (node.contains("$label") && node["$label"].is_string()) out.labelled.emplace(node["$label"].get<std::string>(), here);
    const std::string tag = node.value("tag", std::string("Untagged"));
    const std::string name = node.value("name", std::string());
    if (node.contains("components"))
        for (const Json& c : node["components"]) {
            const std::string type = c.value("type", std::string());
            if (type != "BoxCollider" && type != "SphereCollider" && type != "CapsuleCollider") continue;
            const Json center = c.value("center", Json::array({0, 0, 0}));
            // The collider's centre is in the node's own axes, hence here.yaw and not the
            // parent's.
            const Point offset = Rotate({Component3(center, 0, 0), Component3(center, 2, 0)}, here.yaw);
            ColliderShape shape;
            shape.tag = tag;
            shape.object = name;
            shape.centre = {here.x + offset.x, here.z + offset.z};
            if (type == "BoxCollider") {
                const Json size = c.value("size", Json::array({1, 1, 1}));
                shape.rect = BoxRect(shape.centre, Component3(size, 0, 1), Component3(size, 2, 1), here.yaw);
            } else {
                shape.round = true;
                shape.radius = c.value("radius", 0.5);
                // For round shapes this is the square enclosing the circle, so rect is filled for
                // every collider.
                shape.rect = Rect::Around(shape.centre, shape.radius * 2, shape.radius * 2);
            }
            out.colliders.push_back(shape);
        }
    if (node.contains("children"))
        for (const Json& child : node["children"]) Walk(child, here, out);
}

}  // namespace

InstanceGeometry Measure(const Json& node) {
    InstanceGeometry out;
    Walk(node, WorldPoint{}, out);
    return out;
}

}  // namespace stagebuild
