// Uniform Catmull-Rom segments with mirrored end controls, sampled for arc length.
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution) {
    for (const glm::vec3& p : points)
        if (knots.empty() || glm::distance(knots.back(), p) > 1e-6f) knots.push_back(p);
    if (knots.size() < 2) return;
    int steps = std::max(resolution, 1);
    samples.push_back({0.0f, 0, 0.0f});
    glm::vec3 previous = knots.front();
    for (size_t segment = 0; segment + 1 < knots.size(); ++segment) {
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            glm::vec3 p = Evaluate(segment, t);
            length += glm::distance(previous, p);
            previous = p;
            samples.push_back({length, segment, t});
        }
    }
}

// The curve between knots[segment] and knots[segment + 1]; the controls beyond the ends
// are the neighbours mirrored, so the path leaves its first point heading for the second.
glm::vec3 CatmullRomPath::Evaluate(size_t segment, float t) const {
    const glm::vec3& p1 = knots[segment];
    const glm::vec3& p2 = knots[segment + 1];
    glm::vec3 p0 = segment > 0 ? knots[segment - 1] : 2.0f * p1 - p2;
    glm::vec3 p3 = segment + 2 < knots.size() ? knots[segment + 2] : 2.0f * p2 - p1;
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    if (knots.empty()) return glm::vec3(0.0f);
    if (samples.empty() || length <= 0.0f) return knots.front();
    float distance = std::clamp(fraction, 0.0f, 1.0f) * length;
    auto it = std::lower_bound(samples.begin(), samples.end(), distance,
                               [](const Sample& s, float d) { return s.distance < d; });
    if (it == samples.begin()) return knots.front();
    if (it == samples.end()) return knots.back();
    const Sample& a = *(it - 1);
    const Sample& b = *it;
    float span = b.distance - a.distance;
    float k = span > 0.0f ? (distance - a.distance) / span : 0.0f;
    // Samples on either side of a knot belong to different segments: b starts at t = 0.
    float ta = a.segment == b.segment ? a.t : 0.0f;
    return Evaluate(b.segment, ta + (b.t - ta) * k);
}

}  // namespace engine
