// BaseScene: a scene of the game (initialisation, title, stage) as a plain object. The scene
// manager calls its hooks in the order of a change; every step hook is a routine.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace game {

class BaseScene : public std::enable_shared_from_this<BaseScene> {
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

protected:
    // A callback for screens that runs a member action only while this scene still exists.
    // The scene manager holds scenes by shared pointer from the moment a change accepts them.
    template <typename Self>
    std::function<void()> Action(void (Self::*method)()) {
        std::weak_ptr<BaseScene> weak = weak_from_this();
        return [weak, method] {
            if (auto self = weak.lock()) (static_cast<Self*>(self.get())->*method)();
        };
    }
};

}  // namespace game
