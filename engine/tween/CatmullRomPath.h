// CatmullRomPath: a smooth curve through a list of points, walked at constant speed.
// The curve is sampled `resolution` times per segment to measure its length; a fraction of
// that length maps back to a point on the curve, so a linear tween moves at even speed.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // Repeated consecutive points are dropped; fewer than two points make a still path.
    CatmullRomPath(std::vector<glm::vec3> points, int resolution = 10);

    // The point a fraction (clamped to [0, 1]) of the length along the path.
    glm::vec3 PointAt(float fraction) const;
    float Length() const { return length; }

private:
    glm::vec3 Evaluate(size_t segment, float t) const;

    std::vector<glm::vec3> knots;
    struct Sample {
        float distance;  // from the start, along the path
        size_t segment;
        float t;         // curve parameter within the segment
    };
    std::vector<Sample> samples;
    float length = 0.0f;
};

}  // namespace engine
