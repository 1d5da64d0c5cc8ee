// The --input script: parsed as the app reads it, then replayed into an input system whose
// locator finds some names and not others.
#include <cstdint>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietAndSandboxed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::FromText(fuzz::Text(data, size), "fuzz.json", error);
    if (!script) return 0;
    engine::InputSystem system;
    system.SetScreenSize({540.0f, 960.0f});
    const auto locate = [](const std::string& name) -> std::optional<glm::vec2> {
        if (name.size() % 2) return std::nullopt;
        return glm::vec2(static_cast<float>(name.size()), 10.0f);
    };
    for (double now : {0.0, 1.0, 1e9}) {
        script->Feed(system, now, locate);
        system.Update();
    }
    return 0;
}
