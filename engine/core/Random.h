// Random numbers for gameplay and effects: one seedable generator for the run, so a run
// started with the same seed plays the same.
#pragma once

#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Both ends included. A range given backwards is taken the other way round.
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    // A point inside (or on) the sphere of radius 1.
    static glm::vec3 InsideUnitSphere();

private:
    static std::mt19937& Engine();
};

}  // namespace engine
