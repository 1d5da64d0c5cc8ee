// Every component type that scenes and prefabs can name, the engine's and the game's: the
// registry makes each knowing which frame hooks its class overrides, so the world walks it in
// exactly those phases.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "game/GameComponents.h"

using engine::Component;
using engine::FrameHook;
using engine::HookBit;

TEST(ComponentHooks, EveryRegisteredTypeIsMadeWithTheHooksOfItsClass) {
    game::RegisterGameComponents();
    auto& registry = engine::ComponentRegistry::Instance();
    constexpr uint8_t FIXED = HookBit(FrameHook::FixedUpdate), UPDATE = HookBit(FrameHook::Update),
                      LATE = HookBit(FrameHook::LateUpdate);
    // The classes that override a hook today, and the kinds that most objects are made of.
    const std::map<std::string, uint8_t> known = {
        {"RectTransform", 0},     {"MeshFilter", 0},         {"MeshRenderer", 0},
        {"BoxCollider", 0},       {"Animator", 0},           {"EventSystem", UPDATE},
        {"ScrollRect", LATE},     {"Effect", UPDATE},        {"EffectManager", UPDATE},
        {"ToastView", UPDATE},    {"UISafeAreaAdjuster", LATE}, {"GameSceneManager", UPDATE},
        {"PerformanceMonitor", UPDATE}, {"Test", UPDATE},
        {"PlayableCharacter", FIXED | UPDATE | LATE}, {"WanderNPC", FIXED | UPDATE | LATE},
    };
    size_t seen = 0;
    for (const std::string& name : registry.TypeNames()) {
        auto component = registry.Create(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_TRUE(component->FrameHooksFromClass()) << name << " is made without Component::Make";
        if (auto it = known.find(name); it != known.end()) {
            EXPECT_EQ(component->FrameHooks(), it->second) << name;
            ++seen;
        }
    }
    EXPECT_EQ(seen, known.size());
}
