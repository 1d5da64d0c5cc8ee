// SceneRequests: the two scene changes that screens ask for themselves: the in-game display's
// back button goes to the title, a stage-list row to its stage. The screens stand below the
// scene flow, so the scene manager fills these in when it is made; a request with nothing filled
// in does nothing, as a request does while there is no scene manager.
#pragma once

#include <functional>
#include <memory>

#include "game/core/Singleton.h"
#include "game/core/StageData.h"

namespace game {

class SceneRequests : public Singleton<SceneRequests> {
public:
    std::function<void()> OnBackToTitle;                         // one handler
    std::function<void(std::shared_ptr<StageData>)> OnPlayStage;  // one handler: a new play of that stage

private:
    friend class Singleton<SceneRequests>;
    SceneRequests() = default;
};

}  // namespace game
