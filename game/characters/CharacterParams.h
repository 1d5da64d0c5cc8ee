// CharacterParams: a character's movement record. Every value comes from the character's
// scene or prefab data; a record left alone there is all zero.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Fields;
}

namespace game {

struct CharacterParams {
    glm::vec3 dir{0.0f};    // move direction, kept horizontal, not kept at unit length
    float accel = 0.0f;     // m/s gained per second of physics time while moving
    float speed = 0.0f;     // m/s now
    float minSpeed = 0.0f;  // m/s, the floor of the speed after a brake
    float maxSpeed = 0.0f;  // m/s, the ceiling while accelerating
    float brake = 0.0f;     // m/s lost at every change of direction

    void Serialize(engine::Fields& fields);
};

}  // namespace game
