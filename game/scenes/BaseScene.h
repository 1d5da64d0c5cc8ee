// BaseScene: a scene of the game (initialisation, title, stage) as a plain object. The scene
// manager calls its hooks in the order of a change; every step hook is a routine.
#pragma once

#include <string>

#include "engine/routine/Routine.h"

namespace game {

class BaseScene {
public:
    BaseScene() = default;
    virtual ~BaseScene() = default;
    BaseScene(const BaseScene&) = delete;
    BaseScene& operator=(const BaseScene&) = delete;

    // The text form used in the transition log: the class name.
    virtual std::string Name() const = 0;

    virtual void OnPreload() {}
    virtual engine::Routine OnBeforeEnter() { co_return; }
    virtual engine::Routine OnEnter() { co_return; }
    virtual engine::Routine OnExit() { co_return; }
    virtual engine::Routine OnAfterExit() { co_return; }
    virtual void Update() {}
    virtual void Destroy() {}
};

}  // namespace game
