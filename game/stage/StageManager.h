// StageManager: the stage scene's registry of what the play needs to find: the player
// character, the main light, the goal and the first point of the walk into a train.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/core/SingletonComponent.h"

namespace game {

class PlayableCharacter;

class StageManager : public SingletonComponent<StageManager> {
public:
    engine::Handle<game::PlayableCharacter> playableCharacter;
    engine::Handle<engine::Light> mainLight;
    engine::Handle<engine::Transform> goal;          // the player takes its rotation after the goal run
    engine::Handle<engine::Transform> rideMidpoint;  // optional

    game::PlayableCharacter* PlayableCharacter() const;
    engine::Light* MainLight() const { return mainLight.Get(); }
    engine::Transform* Goal() const { return goal.Get(); }
    engine::Transform* RideMidpoint() const { return rideMidpoint.Get(); }

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
