// FloorPlan: rectangles on the ground plane (x east, z north) and the few operations the
// stage build needs: walkable floor minus the footprints of props, turning local offsets by
// a yaw (+90 turns north into east), and compass directions.
#pragma once

#include <optional>
#include <vector>

#include "tools/stagebuild/LayoutFile.h"

namespace stagebuild {

struct Rect {
    double x0 = 0.0, z0 = 0.0, x1 = 0.0, z1 = 0.0;  // x0 <= x1, z0 <= z1

    static Rect FromCorners(Point a, Point b);
    static Rect Around(Point centre, double width, double depth);
    double Width() const { return x1 - x0; }
    double Depth() const { return z1 - z0; }
    Point Centre() const { return {(x0 + x1) * 0.5, (z0 + z1) * 0.5}; }
    bool Contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1; }
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
    // Distance from p to the rectangle (0 inside).
    double Distance(Point p) const;
};

// from without the holes, as rectangles that do not overlap.
std::vector<Rect> Subtract(const Rect& from, const std::vector<Rect>& holes);
// The axis-aligned rectangle a width x depth footprint covers at centre, turned by yaw;
// none when yaw is not a multiple of 90 degrees.
std::optional<Rect> Footprint(Point centre, double width, double depth, double yaw);
// A local offset (x right, z forward) turned by yaw into world axes.
Point Rotate(Point local, double yaw);
// The unit direction a yaw faces: 0 north (0, 1), 90 east (1, 0).
Point Forward(double yaw);
// Yaw in [0, 360).
double NormalYaw(double yaw);
bool IsRightAngle(double yaw);

}  // namespace stagebuild
