// GameSceneSettings: a scene's own camera and light objects, switched on and off together
// or one at a time by the scene flow.
#pragma once

#include "engine/core/GameObject.h"
#include "game/core/SingletonComponent.h"

namespace game {

class GameSceneSettings : public SingletonComponent<GameSceneSettings> {
public:
    engine::Handle<engine::GameObject> cam;
    engine::Handle<engine::GameObject> light;

    void SetGameSceneSettings(bool active);  // camera first, then light
    void EnableCamera(bool active);
    void EnableLight(bool active);

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
