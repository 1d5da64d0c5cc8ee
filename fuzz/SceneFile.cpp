// The scene and prefab reader with every engine and game component registered: the text is
// parsed as a data file is, built as a scene and instantiated as a prefab, then destroyed.
#include <cstdint>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietAndSandboxed();
    game::RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(fuzz::Text(data, size), "Scenes/Fuzz.json", error);
    if (!json) return 0;
    engine::World world;
    engine::LoadContext sceneContext;
    sceneContext.file = "Scenes/Fuzz";
    engine::SceneBuilder::BuildScene(*json, world.CreateScene("Fuzz"), sceneContext);
    if (json->is_object()) {
        engine::Prefab prefab{"Prefabs/Fuzz", std::make_shared<const engine::Json>(std::move(*json))};
        if (engine::GameObject* copy = world.Instantiate(prefab)) world.Instantiate(*copy);
    }
    world.RunFrame(1.0f / 30.0f);
    return 0;
}
