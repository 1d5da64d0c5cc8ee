// States by name.
#include "game/animation/AnimationListPlayer.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game::VerySimpleAnimation {

// Prepares a list of animation states to be played by name or in turn. The base is set up first,
// then the foot events are hooked to the animator, the records are indexed by state name, and
// "Idle" starts. List and dictionary share the same records, so a change made through one shows in
// the other. Name lookups fail until this has run.
void AnimationListPlayer::Init(engine::Animator* target) {
    AnimationPlayer::Init(target);
    if (target) {
        target->AddEventReceiver(*this, "FootR", [this](const engine::AnimationEvent& e) { FootR(e.stringParameter); });
        target->AddEventReceiver(*this, "FootL", [this](const engine::AnimationEvent& e) { FootL(e.stringParameter); });
    }
    animationDataDictionary = std::make_unique<std::unordered_map<std::string, std::shared_ptr<AnimationData>>>();
    for (const auto& record : animationDataList) {
        if (!record) continue;
        // Done before the duplicate check, so a record left out of the dictionary still gets its
        // events; PlayNext and PlayPrev can reach it.
        CreateAnimationEvent(*record, record->fadeTime);
        if (!animationDataDictionary->emplace(record->stateName, record).second)
            engine::Log::Error("AnimationListPlayer on '{0}': state \"{1}\" is listed twice; the later one is left out",
                               GetGameObject().name, record->stateName);
    }
    Play("Idle");
}

bool AnimationListPlayer::TryGetData(const std::string& stateName, std::shared_ptr<AnimationData>& data) const {
    // Cleared first, so a failed lookup never leaves the caller with an earlier record.
    data.reset();
    if (!animationDataDictionary) return false;
    auto it = animationDataDictionary->find(stateName);
    if (it == animationDataDictionary->end()) return false;
    data = it->second;
    return true;
}

void AnimationListPlayer::Play(const std::string& stateName) {
    std::shared_ptr<AnimationData> data;
    if (!TryGetData(stateName, data)) {
        engine::Log::Info("Motion not found : {0}", stateName);
        return;
    }
    Play(data);
}

void AnimationListPlayer::Play(const std::string& stateName, float speed) {
    std::shared_ptr<AnimationData> data;
    if (!TryGetData(stateName, data)) return;
    // Written into the shared record, so the new speed also holds for later plays of this state
    // that give none.
    data->speed = speed;
    Play(data);
}

void AnimationListPlayer::PlayNext() {
    const int n = static_cast<int>(animationDataList.size());
    if (n == 0) return;
    index = (index + 1) % n;
    Play(animationDataList[static_cast<size_t>(index)]);
}

void AnimationListPlayer::PlayPrev() {
    const int n = static_cast<int>(animationDataList.size());
    if (n == 0) return;
    // Adding n keeps the value from going negative: from index 0 of 3, (0 + 3 - 1) % 3 = 2, the
    // last record.
    index = (index + n - 1) % n;
    Play(animationDataList[static_cast<size_t>(index)]);
}

void AnimationListPlayer::OnStartAnimation(const std::string&) {
    if (const auto& current = CurrentPlayData()) RunCallback(current->onStartAnimation);
}

void AnimationListPlayer::OnEndAnimation(const std::string& callFrom) {
    const auto& current = CurrentPlayData();
    // Unlike a start event, an end event must come from the current state; a late one from the
    // state being faded out would otherwise end the new one.
    if (current && current->stateName == callFrom) RunCallback(current->onEndAnimation);
}

// The records are read as plain values and then held shared, so a play keeps its record alive.
void AnimationListPlayer::Serialize(engine::Fields& fields) {
    AnimationPlayer::Serialize(fields);
    std::vector<AnimationData> records;
    if (!fields.IsReading())
        for (const auto& record : animationDataList) records.push_back(record ? *record : AnimationData{});
    fields.Field("animationDataList", records);
    // Writing stops here, having worked on copies, so the live records stay in place. After
    // reading, the dictionary still has to be rebuilt by Init.
    if (!fields.IsReading()) return;
    animationDataList.clear();
    for (AnimationData& record : records) animationDataList.push_back(std::make_shared<AnimationData>(std::move(record)));
}

}  // namespace game::VerySimpleAnimation
