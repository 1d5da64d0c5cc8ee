// TimelineMarker: a point on a timeline's marker track that is delivered, as a notification,
// to the receiver components of the track's bound object when the timeline passes it. The
// game defines the kinds (derived classes with fields of their own) and registers them by
// name in MarkerRegistry; timeline files name them in each marker's "type".
#pragma once

#include <string_view>

namespace engine {

class Fields;

class TimelineMarker {
public:
    virtual ~TimelineMarker() = default;

    // The notification's identity: receivers tell the kinds apart by it.
    virtual std::string_view Id() const = 0;
    // Reads the marker's own fields from its entry in the timeline file, as a component does.
    virtual void Serialize(Fields&) {}

    float Time() const { return time; }  // seconds into the timeline

private:
    friend class TimelineReader;
    float time = 0.0f;
};

}  // namespace engine
