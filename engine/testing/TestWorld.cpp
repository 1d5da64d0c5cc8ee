// Headless stepping for tests.
#include "engine/testing/TestWorld.h"

#include <cmath>

namespace engine::testing {

TestWorld::TestWorld() : scene(world.CreateScene("Test")) { Time::SetHeadless(true); }

TestWorld::~TestWorld() { Time::SetRealClock({}); }

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.RunFrame(Time::HEADLESS_FRAME);
}

void TestWorld::StepSeconds(float seconds) {
    Step(static_cast<int>(std::ceil(seconds / Time::HEADLESS_FRAME - 1e-4f)));
}

}  // namespace engine::testing
