// TimelineSet: one entry of the stage's timeline registry: the key the game plays a timeline
// by, the director that plays it, and whether the key has been started in this scene.
#pragma once

#include <string>

#include "engine/animation/PlayableDirector.h"
#include "engine/core/Handle.h"

namespace game {

class TimelineSet {
public:
    std::string key;
    engine::Handle<engine::PlayableDirector> director;
    bool isPlaying = false;  // set when the key is started, never cleared

    void Serialize(engine::Fields& fields);
};

}  // namespace game
