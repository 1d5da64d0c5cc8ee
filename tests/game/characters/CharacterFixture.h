// Test stage for characters: a headless world with the game's components, a 10 x 40 m floor
// with its navigation mesh, and the character prefabs from the game's assets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshFloor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/animation/AnimationListPlayer.h"

namespace test {

// Gives character tests a small world to run in: the constructor registers the game's components
// and then lays the floor, so a derived fixture can spawn and step straight away. Spawn makes a
// character from its prefab and hands back one of its components, Box puts solid or trigger
// volumes in its way, and StateOf reads which animation state it is in. They build on the shared
// world t, which the tests advance themselves.
class CharacterStage : public ::testing::Test {
protected:
    CharacterStage() {
        game::RegisterGameComponents();
        floor = t.Create("Floor");
        // The box is 0.5 m thick, so a centre at -0.25 puts its top face at y = 0, the height the
        // tests spawn at.
        floor->GetTransform().SetPosition({0, -0.25f, 0});
        floor->AddComponent<engine::MeshFilter>()->SetMesh(engine::Primitives::Box({10, 0.5f, 40}));
        floor->AddComponent<engine::MeshRenderer>();
        floor->AddComponent<engine::NavMeshFloor>();
    }

    // An instance of "Prefabs/Characters/<kind>" standing at position.
    template <typename T>
    T* Spawn(const std::string& kind, glm::vec3 position, float yaw = 0.0f) {
        auto prefab = engine::Resources::LoadPrefab("Prefabs/Characters/" + kind);
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void; the
        // failure is recorded and the caller gets null.
        EXPECT_NE(prefab, nullptr) << kind;
        if (!prefab) return nullptr;
        engine::GameObject* object = t.world.Instantiate(*prefab);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles({0, yaw, 0});
        return object->GetComponent<T>();
    }

    // A box at position; tagged "Obstacle" unless told otherwise.
    engine::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, const std::string& tag = "Obstacle",
                            bool trigger = false) {
        engine::GameObject* o = t.Create(name);
        o->tag = tag;
        o->GetTransform().SetPosition(position);
        o->AddComponent<engine::MeshFilter>()->SetMesh(engine::Primitives::Box(size));
        o->AddComponent<engine::MeshRenderer>();
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    static std::string StateOf(const game::VerySimpleAnimation::AnimationListPlayer* player) {
        auto data = player ? player->GetCurrentAnimationData() : nullptr;
        return data ? data->stateName : "";
    }

    engine::testing::TestWorld t;
    engine::GameObject* floor = nullptr;
};

}  // namespace test
