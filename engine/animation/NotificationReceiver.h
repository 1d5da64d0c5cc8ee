// NotificationReceiver: the interface of components that take timeline markers. A component
// that derives from it (besides Component) gets every marker of the tracks bound to its object.
#pragma once

namespace engine {

class PlayableDirector;
class TimelineMarker;

class NotificationReceiver {
public:
    virtual ~NotificationReceiver() = default;
    // origin's timeline passed the marker. Called in phase 6, after every director of the frame
    // has been evaluated; the receiver may play, pause or destroy anything.
    virtual void OnNotify(PlayableDirector& origin, const TimelineMarker& notification) = 0;
};

}  // namespace engine
