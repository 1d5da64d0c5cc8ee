// Overlap tests: segment-segment distances for round shapes, the closest point of a box for
// a point or a segment, and separating axes for two boxes.
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float TOUCH = 1e-5f;  // metres of slack so that shapes exactly touching overlap

// Squared distance between segments p1..q1 and p2..q2 (closest points of two segments).
float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    // The squared distance is least where the line joining the closest points is square to both
    // segments. a and e are the squared lengths, s and t the places along each segment from 0 to
    // 1.
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // A sphere arrives as a segment of no length, so a or e may be zero; these branches come first
    // to keep the divisions below from dividing by it.
    if (a <= 1e-12f && e <= 1e-12f) return glm::dot(r, r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom zero and have no single closest pair, so s starts at 0
            // and t is fitted to it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be found again. With
            // (0,0)..(4,0) and (1,1)..(2,2), s is 0 and t is -1; t becomes 0 and s 4/16 = 0.25,
            // giving a squared distance of 1, where the old s would give 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// Sums the squared overshoot past each face pair, so a point inside gives 0. This relies on the
// axes being unit length and square to each other. For half sizes of 1 and a point at (3, 0.5, 2)
// along the axes, the overshoots are 2, 0 and 1: the result is 5.
float PointBoxDistanceSq(const glm::vec3& p, const ColliderShape& box) {
    const glm::vec3 d = p - box.center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(d, box.axes[i]);
        const float excess = std::max(std::abs(along) - box.half[i], 0.0f);
        sum += excess * excess;
    }
    return sum;
}

// The distance from a point moving along a segment to a convex box is convex in the
// segment parameter, so a golden-section search finds its minimum.
float SegmentBoxDistanceSq(const glm::vec3& a, const glm::vec3& b, const ColliderShape& box) {
    auto at = [&](float t) { return PointBoxDistanceSq(a + (b - a) * t, box); };
    // With this ratio one of the two inner samples lands where the next pass needs it, so each
    // pass measures only one new point.
    constexpr float INV_PHI = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - INV_PHI * (hi - lo), x2 = lo + INV_PHI * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    // Each pass keeps about 0.618 of the interval, so the width limit is reached after about 24
    // passes.
    for (int i = 0; i < 32 && hi - lo > 1e-5f; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - INV_PHI * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + INV_PHI * (hi - lo);
            f2 = at(x2);
        }
    }
    // The samples close in on an end without landing on it, so both ends are measured too.
    return std::min({f1, f2, at(0.0f), at(1.0f)});
}

// Two boxes are apart exactly when some axis separates their projections. The candidates are the
// three axes of each box and the nine cross products of their edges; the first gap found settles
// it.
bool BoxesOverlap(const ColliderShape& A, const ColliderShape& B) {
    glm::mat3 R, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axes[i], B.axes[j]);
            absR[i][j] = std::abs(R[i][j]) + 1e-6f;  // parallel edges give a zero cross axis
        }
    const glm::vec3 d = B.center - A.center;
    const glm::vec3 t(glm::dot(d, A.axes[0]), glm::dot(d, A.axes[1]), glm::dot(d, A.axes[2]));
    const glm::vec3& a = A.half;
    const glm::vec3& b = B.half;
    for (int i = 0; i < 3; ++i) {
        // B's reach along A's axis i. A box with half sizes of 1, turned 45 degrees about z,
        // reaches 1.414 along x.
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::abs(t[i]) > a[i] + rb + TOUCH) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const float along = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::abs(along) > ra + b[j] + TOUCH) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross product is perpendicular to A's axis i and B's axis j, so those half sizes
            // drop out.
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float along = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::abs(along) > ra + rb + TOUCH) return false;
        }
    }
    return true;
}

// Comparing squares avoids a root but loses the sign, so radius must not be negative.
bool WithinRadius(float distanceSq, float radius) {
    const float reach = radius + TOUCH;
    return distanceSq <= reach * reach;
}

}  // namespace

ColliderShape ColliderShape::Round(const glm::vec3& a, const glm::vec3& b, float radius) {
    ColliderShape s;
    s.kind = Kind::Round;
    s.a = a;
    s.b = b;
    s.radius = radius;
    s.min = glm::min(a, b) - glm::vec3(radius);
    s.max = glm::max(a, b) + glm::vec3(radius);
    return s;
}

ColliderShape ColliderShape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.half = half;
    glm::vec3 extent(0.0f);
    // Each turned axis adds its absolute components, giving the tightest upright box around the
    // corners.
    for (int k = 0; k < 3; ++k) extent += glm::abs(axes[k]) * half[k];
    s.min = center - extent;
    s.max = center + extent;
    return s;
}

bool Overlaps(const ColliderShape& first, const ColliderShape& second) {
    using Kind = ColliderShape::Kind;
    if (first.kind == Kind::Round && second.kind == Kind::Round)
        return WithinRadius(SegmentSegmentDistanceSq(first.a, first.b, second.a, second.b), first.radius + second.radius);
    if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxesOverlap(first, second);
    // Equal kinds have returned above, so exactly one of the two is round here.
    const ColliderShape& round = first.kind == Kind::Round ? first : second;
    const ColliderShape& box = first.kind == Kind::Box ? first : second;
    const float distanceSq = round.a == round.b ? PointBoxDistanceSq(round.a, box) : SegmentBoxDistanceSq(round.a, round.b, box);
    return WithinRadius(distanceSq, round.radius);
}

}  // namespace engine
