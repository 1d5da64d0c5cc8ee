// TimelineManager: the stage scene's timelines by key ("Start", "Arrive", "Success",
// "Failed"). Each key plays at most once while its scene is loaded; a retry or a new stage
// loads the scene afresh. Keys the scene does not hold are simply not played.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/stage/TimelineSet.h"

namespace game {

class TimelineManager : public SingletonComponent<TimelineManager> {
public:
    std::vector<TimelineSet> timelineList;

    // A registered key not started yet: its director plays from offset seconds. Otherwise nothing.
    void PlayTimeline(const std::string& key, float offset);
    // A registered key's director pauses or resumes, started or not.
    void PauseTimeline(const std::string& key);
    void ResumeTimeline(const std::string& key);
    // The key is registered and has been started (also once it has finished or been paused).
    bool IsPlaying(const std::string& key) const;

    // Builds the registry from timelineList in list order. An entry without a key, or with a
    // key already registered, is logged as an error and stops the registration there: the
    // entries before it stay registered. An entry without a director is logged and left out.
    void Awake() override;
    void Serialize(engine::Fields& fields) override;

private:
    TimelineSet* Find(const std::string& key);

    std::unordered_map<std::string, size_t> timelineDictionary;  // key -> index in timelineList
};

}  // namespace game
