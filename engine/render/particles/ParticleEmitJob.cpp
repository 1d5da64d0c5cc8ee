// Shape sampling and start values of new particles.
#include "engine/render/particles/ParticleEmitJob.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

struct Start {
    glm::vec3 position;
    glm::vec3 direction;  // unit length
};

Start SampleShape(const ParticleShape& shape, ParticleRandom& random) {
    switch (shape.type) {
    case ParticleShapeType::Point:
        return {glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)};
    case ParticleShapeType::Sphere: {
        const glm::vec3 direction = random.OnUnitSphere();
        return {direction * (shape.radius * std::cbrt(random.Value())), direction};
    }
    case ParticleShapeType::Cone:
    default: {
        // A point on the base disc (evenly over its area); the direction leans outwards with
        // the point's distance from the axis, up to `angle` at the rim, like a cone's walls.
        const float turn = random.Value() * glm::two_pi<float>();
        const float reach = std::sqrt(random.Value());
        const glm::vec3 across(std::cos(turn), 0.0f, std::sin(turn));
        const float lean = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * reach;
        const glm::vec3 direction = across * std::sin(lean) + glm::vec3(0.0f, std::cos(lean), 0.0f);
        return {across * (shape.radius * reach), direction};
    }
    }
}

}  // namespace

std::string ParticleEmitJob::Validate() const {
    if (!main || !shape) return "the main settings and the shape are required";
    if (!random) return "a random generator is required";
    return {};
}

void ParticleEmitJob::Run() const {
    for (Particle& p : out) {
        const Start start = SampleShape(*shape, *random);
        const float speed = main->startSpeed.At(random->Value());
        p.position = glm::vec3(emitterToSimulation * glm::vec4(start.position, 1.0f));
        p.velocity = glm::vec3(emitterToSimulation * glm::vec4(start.direction * speed, 0.0f));
        p.age = 0.0f;
        p.lifetime = std::max(main->startLifetime.At(random->Value()), 1e-3f);
        p.size = main->startSize.At(random->Value());
        p.color = main->startColor.At(random->Value());
    }
}

}  // namespace engine
