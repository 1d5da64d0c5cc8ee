// The run's random generator.
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (min > max) std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(Engine());
}

float Random::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    // uniform_real_distribution leaves out the upper end; nextafter puts it back in.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

glm::vec3 Random::InsideUnitSphere() {
    // Rejection sampling keeps the points evenly spread through the ball.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
