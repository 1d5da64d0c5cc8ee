// AnimatorMoveReceiver: the interface of components that move their object by the animator's
// motion. A component on an animator's object that derives from it (besides Component) is
// called once per frame in which a graph posed that animator, after the clip events.
#pragma once

namespace engine {

class Animator;

class AnimatorMoveReceiver {
public:
    virtual ~AnimatorMoveReceiver() = default;
    virtual void OnAnimatorMove(Animator& animator, float deltaTime) = 0;
};

}  // namespace engine
