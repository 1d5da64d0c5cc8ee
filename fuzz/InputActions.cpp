// The input-actions description: a bad one may only fail with std::runtime_error; a good one
// is enabled and updated once.
#include <cstdint>
#include <stdexcept>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietAndSandboxed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::InputSystem system;
    try {
        auto asset = engine::InputActionAsset::FromJson(fuzz::Text(data, size), system);
        asset->Enable();
        system.QueueKey("space", true);
        system.Update();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
