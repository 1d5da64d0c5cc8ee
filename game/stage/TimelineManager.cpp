// The timeline registry and its play-once rule.
#include "game/stage/TimelineManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// Maps timeline keys to positions in timelineList, then starts, pauses and resumes the directors
// found through that map. Awake must run before any other call, as an unregistered key is ignored.
// The map holds indices, so the list must not be reordered or shortened afterwards. The started
// flag lives in the list entry itself, and only PlayTimeline sets it.
void TimelineManager::Awake() {
    timelineDictionary.clear();
    const std::string& where = GetGameObject().name;
    for (size_t i = 0; i < timelineList.size(); ++i) {
        const TimelineSet& set = timelineList[i];
        // Keys must be set and unique: a bad key stops the registration, and only the entries
        // before it are registered.
        if (set.key.empty()) {
            engine::Log::Error("TimelineManager on '{0}': timelineList[{1}] has no key; the entries from it on are not registered",
                               where, i);
            return;
        }
        // Only registered keys count as duplicates. If entry 0 is "Start" without a director and
        // entry 1 is "Start" with one, entry 0 is skipped and entry 1 is registered at index 1.
        if (timelineDictionary.count(set.key)) {
            engine::Log::Error(
                "TimelineManager on '{0}': timelineList[{1}]: key '{2}' is already registered; the entries from it on are not "
                "registered",
                where, i, set.key);
            return;
        }
        if (!set.director.Get()) {
            engine::Log::Error("TimelineManager on '{0}': timelineList[{1}] ('{2}') has no director; left out", where, i, set.key);
            continue;
        }
        timelineDictionary.emplace(set.key, i);
    }
}

// The pointer leads into timelineList, so changes made through it persist, but it is valid only
// until the vector is resized.
TimelineSet* TimelineManager::Find(const std::string& key) {
    auto it = timelineDictionary.find(key);
    return it == timelineDictionary.end() ? nullptr : &timelineList[it->second];
}

void TimelineManager::PlayTimeline(const std::string& key, float offset) {
    TimelineSet* set = Find(key);
    if (!set || set->isPlaying) return;
    engine::Log::Info("PlayTimeline {0}", key);
    // Set before the director is checked, so a key whose director is gone also counts as started
    // and later calls return early.
    set->isPlaying = true;
    engine::PlayableDirector* director = set->director.Get();
    if (!director) return;  // gone with its object since registration: nothing to play
    // The start time has to be in place before Play for the timeline to begin at offset.
    director->SetStartTime(offset);
    director->Play();
}

// isPlaying is left alone here, so a paused key still cannot be started again through
// PlayTimeline; ResumeTimeline is the way to continue it.
void TimelineManager::PauseTimeline(const std::string& key) {
    TimelineSet* set = Find(key);
    if (!set) return;
    engine::Log::Info("PauseTimeline {0}", key);
    if (engine::PlayableDirector* director = set->director.Get()) director->Pause();
}

void TimelineManager::ResumeTimeline(const std::string& key) {
    TimelineSet* set = Find(key);
    if (!set) return;
    engine::Log::Info("ResumeTimeline {0}", key);
    if (engine::PlayableDirector* director = set->director.Get()) director->Resume();
}

// Does its own lookup because Find is not const.
bool TimelineManager::IsPlaying(const std::string& key) const {
    auto it = timelineDictionary.find(key);
    return it != timelineDictionary.end() && timelineList[it->second].isPlaying;
}

void TimelineManager::Serialize(engine::Fields& fields) { fields.Field("timelineList", timelineList); }

}  // namespace game
