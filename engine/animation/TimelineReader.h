// TimelineReader: turns a timeline's JSON into a TimelineAsset, checking every track.
#pragma once

#include <memory>

#include "engine/core/Json.h"

namespace engine {

class TimelineAsset;
struct LoadContext;
struct TimelineTrack;

class TimelineReader {
public:
    // Never null; bad tracks, keys and markers are reported to context and left out.
    static std::shared_ptr<TimelineAsset> Read(const Json& json, LoadContext& context);

private:
    static bool ReadTrack(const Json& json, const std::string& where, float duration, LoadContext& context, TimelineTrack& track);
    static void ReadMarkers(const Json& list, const std::string& where, float duration, LoadContext& context, TimelineTrack& track);
};

}  // namespace engine
