// A small, fast generator for particle emission (xorshift32). Each system owns one, seeded
// from engine::Random when it starts playing, so a run seeded the same looks the same.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

struct ParticleRandom {
    uint32_t state = 2463534242u;  // never 0

    void Seed(uint32_t seed) { state = seed ? seed : 2463534242u; }
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    glm::vec3 OnUnitSphere();
    glm::vec3 InsideUnitSphere();
};

}  // namespace engine
