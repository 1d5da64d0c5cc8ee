// AnimationListPlayer: a character's named animation states, played by name. The records
// belong to this player (each character its own callbacks); the clips are shared assets.
// Init adds each state's clip events and registers the states, then plays "Idle". End events
// reach the current record only when they carry its own state name.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/animation/AnimationPlayer.h"

namespace game::VerySimpleAnimation {

class AnimationListPlayer : public AnimationPlayer {
public:
    std::vector<std::shared_ptr<AnimationData>> animationDataList;  // the states, in order

    // A repeated state name is logged as an error and that record is skipped; the rest are
    // registered and "Idle" still starts.
    void Init(engine::Animator* target) override;
    using AnimationPlayer::Play;
    // Plays the state; an unknown name logs "Motion not found : <name>" and changes nothing.
    void Play(const std::string& stateName);
    // Stores the speed in the state's record (later plays keep it) and plays it; an unknown
    // name changes nothing.
    void Play(const std::string& stateName, float speed);
    bool TryGetData(const std::string& stateName, std::shared_ptr<AnimationData>& data) const;
    void PlayNext();
    void PlayPrev();
    int Index() const { return index; }

    void OnStartAnimation(const std::string& callFrom) override;
    void OnEndAnimation(const std::string& callFrom) override;
    void Serialize(engine::Fields& fields) override;

private:
    void FootR(const std::string&) {}
    void FootL(const std::string&) {}

    std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<AnimationData>>> animationDataDictionary;
    int index = 0;
};

}  // namespace game::VerySimpleAnimation
