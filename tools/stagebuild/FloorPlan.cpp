// Rectangles, their subtraction and yaw arithmetic.
#include "tools/stagebuild/FloorPlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stagebuild {

namespace {
// Plane geometry for the stage build, on plain values with no shared state. Subtract cuts a
// rectangle into strips around holes and joins the pieces again, while the yaw functions normalise
// angles and turn offsets. Footprint links the two, giving a rectangle only for quarter turns.
// This tolerance absorbs rounding, so edges closer than it count as the same edge.
constexpr double EPSILON = 1e-6;
}

Rect Rect::FromCorners(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
}

Rect Rect::Around(Point centre, double width, double depth) {
    return {centre.x - width * 0.5, centre.z - depth * 0.5, centre.x + width * 0.5, centre.z + depth * 0.5};
}

double Rect::Distance(Point p) const {
    // At most one of the two differences is positive. For x from 0 to 4, a point at 6 gives 2 and
    // a point at 3 gives 0.
    const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
    const double dz = std::max({z0 - p.z, 0.0, p.z - z1});
    return std::sqrt(dx * dx + dz * dz);
}

// A 4 x 4 floor from the origin with a hole from (1, 1) to (2, 2) gets the edges 0, 1, 2, 4. The
// outer strips stay whole and the middle one splits into z 0 to 1 and 2 to 4, making four pieces.
// A hole that only touches the border cuts nothing.
std::vector<Rect> Subtract(const Rect& from, const std::vector<Rect>& holes) {
    std::vector<Rect> cutting;
    for (const Rect& h : holes)
        if (h.Overlaps(from)) cutting.push_back(h);
    if (cutting.empty()) return {from};
    // Vertical strips between every hole edge; in each, the free stretches along z.
    std::vector<double> xs = {from.x0, from.x1};
    for (const Rect& h : cutting) {
        xs.push_back(std::clamp(h.x0, from.x0, from.x1));
        xs.push_back(std::clamp(h.x1, from.x0, from.x1));
    }
    std::sort(xs.begin(), xs.end());
    // Nearly equal edges are merged, since they would otherwise produce sliver strips.
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::fabs(a - b) < EPSILON; }), xs.end());
    std::vector<Rect> out;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const double xa = xs[i], xb = xs[i + 1];
        std::vector<std::pair<double, double>> blocked;
        // Every hole edge is also a strip edge, so a hole spans a strip fully or misses it.
        for (const Rect& h : cutting)
            if (h.x0 < xb - EPSILON && h.x1 > xa + EPSILON) blocked.emplace_back(h.z0, h.z1);
        std::sort(blocked.begin(), blocked.end());
        double z = from.z0;
        for (const auto& [b0, b1] : blocked) {
            if (b0 > z + EPSILON) out.push_back({xa, z, xb, std::min(b0, from.z1)});
            // max matters when holes overlap or nest: after a stretch 0 to 5, one from 1 to 2 must
            // not pull z back.
            z = std::max(z, b1);
        }
        if (z < from.z1 - EPSILON) out.push_back({xa, z, xb, from.z1});
    }
    // Join pieces that share a whole side, so the floor stays in few pieces.
    auto near = [](double a, double b) { return std::fabs(a - b) < EPSILON; };
    // The search restarts after each join, because the erase shifts indices and the grown piece
    // may now fit one already passed. Each join removes a piece, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < out.size() && !joined; ++i)
            for (size_t j = i + 1; j < out.size() && !joined; ++j) {
                Rect& a = out[i];
                const Rect& b = out[j];
                const bool sameX = near(a.x0, b.x0) && near(a.x1, b.x1), sameZ = near(a.z0, b.z0) && near(a.z1, b.z1);
                if (sameX && (near(a.z1, b.z0) || near(b.z1, a.z0))) a = {a.x0, std::min(a.z0, b.z0), a.x1, std::max(a.z1, b.z1)};
                else if (sameZ && (near(a.x1, b.x0) || near(b.x1, a.x0))) a = {std::min(a.x0, b.x0), a.z0, std::max(a.x1, b.x1), a.z1};
                else continue;
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
    }
    return out;
}

double NormalYaw(double yaw) {
    double y = std::fmod(yaw, 360.0);
    // fmod keeps the sign, so -90 arrives as -90 and becomes 270.
    if (y < 0) y += 360.0;
    // Rounding can leave a full turn just short of 360; it counts as 0.
    if (y > 360.0 - EPSILON) y = 0.0;
    return y;
}

bool IsRightAngle(double yaw) {
    const double q = NormalYaw(yaw) / 90.0;
    return std::fabs(q - std::round(q)) < EPSILON;
}

std::optional<Rect> Footprint(Point centre, double width, double depth, double yaw) {
    if (!IsRightAngle(yaw)) return std::nullopt;
    // Odd quarter turns, 90 and 270, swap width and depth.
    const bool turned = static_cast<int>(std::lround(NormalYaw(yaw) / 90.0)) % 2 == 1;
    return turned ? Rect::Around(centre, depth, width) : Rect::Around(centre, width, depth);
}

Point Rotate(Point local, double yaw) {
    const double a = yaw * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // cos of 90 degrees comes out near 6e-17; clearing such residue makes Forward(90) exactly (1,
    // 0) in x.
    auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    return {clean(local.x * c + local.z * s), clean(-local.x * s + local.z * c)};
}

Point Forward(double yaw) { return Rotate({0.0, 1.0}, yaw); }

}  // namespace stagebuild
