// The graph, plays, cross-fades and clean-up.
#include "game/animation/BaseAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/animation/AnimationClipExtension.h"

namespace game::VerySimpleAnimation {

// A second Init starts over: the old graph, its nodes, fades and receivers go.
void BaseAnimationPlayer::Init(engine::Animator* target) {
    // The old graph is taken down while its node handles still refer to it, and the receivers are
    // removed before the animator handle is overwritten, since afterwards the old animator could
    // no longer be reached from here.
    if (graph.IsValid()) Cleanup();
    if (engine::Animator* old = animator.Get()) old->RemoveEventReceivers(*this);
    // Without a current record the next Play goes through FirstPlay, instead of fading from a node
    // that went with the old graph.
    currentPlayData.reset();
    animator = engine::Handle<engine::Animator>(target);
    const std::string& objectName = GetGameObject().name;
    graph = engine::AnimationGraph::Create("graph " + objectName, GetWorld());
    mixer = graph.CreateMixer(MIX_NUM, true);
    graph.SetInputWeight(mixer, 0, 1.0f);
    graph.SetOutput(objectName + " output", target, mixer);
    graph.Play();
    // With a null target the graph is still built; only the event receivers are left out.
    if (!target) return;
    // The lambdas call virtual methods, so a derived player's overrides receive the events. They
    // capture this, which is why a later Init removes them from the old animator.
    target->AddEventReceiver(*this, std::string(AnimationClipExtension::ON_START_ANIMATION),
                             [this](const engine::AnimationEvent& e) { OnStartAnimation(e.stringParameter); });
    target->AddEventReceiver(*this, std::string(AnimationClipExtension::ON_END_ANIMATION),
                             [this](const engine::AnimationEvent& e) { OnEndAnimation(e.stringParameter); });
}

// The speed sits on the mixer, not on a clip node, so it outlasts changes of clip. A clip node at
// 2 under a mixer at 0.5 advances at 1. Init makes a new mixer, so the speed has to be set again
// after it.
void BaseAnimationPlayer::SetSpeed(float speed) { graph.SetSpeed(mixer, speed); }

void BaseAnimationPlayer::Stop() {
    if (graph.IsValid()) graph.Stop();
}

bool BaseAnimationPlayer::IsPlaying() const {
    if (!graph.IsValid(mixer) || !graph.IsValid(currentPlayable)) return false;
    const auto& clip = graph.GetClip(currentPlayable);
    if (clip && clip->IsLooping()) return graph.GetPlayState(currentPlayable) == engine::PlayState::Playing;
    const double length = clip ? clip->Length() : 0.0;
    // For a 2 s clip, times 1.5 and -1.5 count as playing, 2.1 and -2.1 do not. A node without a
    // clip has length 0.
    return std::abs(graph.GetTime(currentPlayable)) <= length;
}

// ChangeClip makes the new record current before the fade starts, so an event fired by the
// outgoing clip during a fade runs the new record's callback here, unless an override filters by
// name.
void BaseAnimationPlayer::OnStartAnimation(const std::string&) {
    if (currentPlayData) RunCallback(currentPlayData->onStartAnimation);
}

void BaseAnimationPlayer::OnEndAnimation(const std::string&) {
    if (currentPlayData) RunCallback(currentPlayData->onEndAnimation);
}

void BaseAnimationPlayer::Log(const AnimationData& record, const std::string& text) {
    if (record.stateName == "Attack01") engine::Log::Info("{0}", text);
}

// The speed is read once, when the node is made; changing the record later does not affect a node
// already playing.
engine::AnimationNode BaseAnimationPlayer::NewClipNode(const AnimationData& record) {
    engine::AnimationNode node = graph.CreateClip(record.clip);
    graph.SetSpeed(node, record.CalcSpeed());
    return node;
}

void BaseAnimationPlayer::SetWeights(float current, float previous) {
    graph.SetInputWeight(mixer, 0, current);
    graph.SetInputWeight(mixer, 1, previous);
}

void BaseAnimationPlayer::Play(const std::shared_ptr<AnimationData>& record) {
    if (!record || !record->clip) {
        engine::Log::Info("clip not found");
        return;
    }
    if (!graph.IsValid()) return;  // Init has not run
    // Without a current clip there is nothing to fade from, so the new one starts at full weight.
    if (!currentPlayData || !currentPlayData->clip) FirstPlay(record);
    else if (currentPlayData->clip->Name() != record->clip->Name() || record->isOverride) ChangeClip(record);
    // Same clip name without override: nothing changes, not even the current record.
}

void BaseAnimationPlayer::FirstPlay(const std::shared_ptr<AnimationData>& record) {
    // Both inputs are freed before their nodes are destroyed, so the mixer never holds a destroyed
    // node.
    graph.Disconnect(mixer, 1);
    graph.Disconnect(mixer, 0);
    graph.DestroyNode(currentPlayable);
    graph.DestroyNode(previousPlayable);
    currentPlayable = NewClipNode(*record);
    graph.Connect(currentPlayable, mixer, 0);
    graph.SetInputWeight(mixer, 0, 1.0f);
    SetAnimationData(record);
    // The hook runs last, when the record is already current and its node connected. FirstPlay
    // does not run onFinalizeAnimation.
    RunCallback(record->onKickAnimation);
}

// The outgoing node moves from input 0 to input 1, so both inputs are disconnected first. Going
// from clip A to B and then to C, the last call destroys A's node, keeps B's on input 1 and puts
// C's on input 0.
void BaseAnimationPlayer::ChangeClip(const std::shared_ptr<AnimationData>& record) {
    graph.Disconnect(mixer, 0);
    graph.Disconnect(mixer, 1);
    // This must come before previousPlayable is overwritten, or the older node would stay in the
    // graph with no handle to destroy it by.
    graph.DestroyNode(previousPlayable);
    SetAnimationData(record);
    previousPlayable = currentPlayable;
    currentPlayable = NewClipNode(*record);
    graph.Connect(currentPlayable, mixer, 0);
    graph.Connect(previousPlayable, mixer, 1);
    // A fade still running would go on writing its own weights to the mixer, over those of the new
    // pair of clips.
    fadeDisposable.Dispose();
    // Besides switching at once, this keeps a zero fade time out of CrossFade, which divides by
    // it.
    if (record->fadeTime <= 0.0f) {
        SetWeights(1.0f, 0.0f);
        RunCallback(record->onFinalizeAnimation);
        RunCallback(record->onKickAnimation);
        return;
    }
    fadeDisposable = StartRoutine(CrossFade(record));
}

// Weights (0, 1) at the call; then each frame the new clip takes (T - remaining) / T of the
// blend; once no time remains, (1, 0) and the hooks.
engine::Routine BaseAnimationPlayer::CrossFade(std::shared_ptr<AnimationData> record) {
    // The routine holds the record by value, so it stays alive across the waits. The fade time is
    // copied, so a later change to the record does not bend a running fade.
    const float total = record->fadeTime;
    float remaining = total;
    SetWeights(0.0f, 1.0f);
    do {
        co_await engine::NextFrame();
        remaining -= engine::Time::DeltaTime();
        // With a fade of 0.4 s and frames of 0.1 s, the first frame leaves 0.3 and gives the new
        // clip 0.25 and the old one 0.75. A long frame makes remaining negative, and the clamp
        // holds the weight at 1.
        const float w = std::clamp((total - remaining) / total, 0.0f, 1.0f);
        SetWeights(w, 1.0f - w);
    } while (remaining > 0.0f);
    SetWeights(1.0f, 0.0f);
    RunCallback(record->onFinalizeAnimation);
    SetAnimationData(record);
    RunCallback(record->onKickAnimation);
}

void BaseAnimationPlayer::PlayDelay(const std::shared_ptr<AnimationData>& record, float delay) {
    delayDisposable.Dispose();
    delayDisposable = StartRoutine(DelayedPlay(record, delay));
}

// The record is checked by Play only once the delay is over, so a missing clip is logged then, not
// when the delay is requested.
engine::Routine BaseAnimationPlayer::DelayedPlay(std::shared_ptr<AnimationData> record, float delay) {
    co_await engine::WaitSeconds(delay);
    Play(record);
}

// Serves both a repeated Init and OnDestroy. The routines end before the nodes go, so no fade or
// delayed play can touch a destroyed graph.
void BaseAnimationPlayer::Cleanup() {
    Stop();
    delayDisposable.Dispose();
    fadeDisposable.Dispose();
    graph.DestroyNode(currentPlayable);
    graph.DestroyNode(previousPlayable);
    graph.DestroyNode(mixer);
    graph.Destroy();
}

void BaseAnimationPlayer::Serialize(engine::Fields& fields) { fields.Field("animator", animator); }

}  // namespace game::VerySimpleAnimation
