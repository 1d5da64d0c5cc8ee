// A headless world for tests: frames of exactly 1/30 s, a default scene, captured log lines.
// Input injection and frame capture are added by the modules that own them.
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::testing {

class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    World world;
    LogCapture log;
    Scene& scene;

    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent);
    }
};

}  // namespace engine::testing
