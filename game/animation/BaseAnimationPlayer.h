// BaseAnimationPlayer: plays one clip at a time on an animator through a small graph of its
// own: a two-input mixer whose input 0 holds the current state's clip and input 1 the clip
// being left, cross-faded over the new state's fade time. At most two clip nodes exist; each
// change of clip destroys the one before the previous. Every change of clip ends the
// cross-fade still running (its hooks never run); a delayed play ends with the player.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineRunner.h"
#include "game/animation/AnimationData.h"

namespace game::VerySimpleAnimation {

class BaseAnimationPlayer : public engine::Component {
public:
    static constexpr int MIX_NUM = 2;

    engine::Handle<engine::Animator> animator;  // replaced by the one handed to Init

    engine::Animator* Animator() const { return animator.Get(); }

    // Keeps the animator, builds and starts the graph, and listens for the players' clip events.
    virtual void Init(engine::Animator* target);
    // Scales both inputs on top of each clip's own speed.
    void SetSpeed(float speed);
    // Stops the graph for good.
    void Stop();
    // Whether the current clip plays: a looping one while its node plays, any other until its
    // local time passes its length (either way round, for clips played backwards).
    bool IsPlaying() const;

    // Receivers of the clip events: the base runs the current record's callback whatever
    // callFrom says.
    virtual void OnStartAnimation(const std::string& callFrom);
    virtual void OnEndAnimation(const std::string& callFrom);

    void OnDestroy() override { Cleanup(); }
    void Serialize(engine::Fields& fields) override;

    // The graph, for tests and tools.
    const engine::AnimationGraph& Graph() const { return graph; }
    engine::AnimationNode Mixer() const { return mixer; }
    engine::AnimationNode CurrentPlayable() const { return currentPlayable; }
    engine::AnimationNode PreviousPlayable() const { return previousPlayable; }

protected:
    void Play(const std::shared_ptr<AnimationData>& record);
    // Plays record after delay seconds of game time; a newer delayed play replaces a pending one.
    void PlayDelay(const std::shared_ptr<AnimationData>& record, float delay);
    void Cleanup();
    const std::shared_ptr<AnimationData>& CurrentPlayData() const { return currentPlayData; }
    // A debugging aid: writes text to the information log, and only when the record is the
    // state "Attack01" (no character of this game has one, so it writes nothing in play).
    static void Log(const AnimationData& record, const std::string& text);

private:
    void FirstPlay(const std::shared_ptr<AnimationData>& record);
    void ChangeClip(const std::shared_ptr<AnimationData>& record);
    engine::AnimationNode NewClipNode(const AnimationData& record);
    void SetWeights(float current, float previous);
    void SetAnimationData(const std::shared_ptr<AnimationData>& record) { currentPlayData = record; }
    engine::Routine CrossFade(std::shared_ptr<AnimationData> record);
    engine::Routine DelayedPlay(std::shared_ptr<AnimationData> record, float delay);

    engine::AnimationGraph graph;
    engine::AnimationNode mixer;
    engine::AnimationNode currentPlayable;   // input 0
    engine::AnimationNode previousPlayable;  // input 1
    engine::RoutineHandle delayDisposable;
    engine::RoutineHandle fadeDisposable;
    std::shared_ptr<AnimationData> currentPlayData;  // current from the start of its switch or fade
};

}  // namespace game::VerySimpleAnimation
