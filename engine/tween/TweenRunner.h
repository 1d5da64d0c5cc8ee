// TweenRunner: the world's running tweens, advanced once per frame on scaled time in the
// animation phase, in order of creation. A tween made during a frame is first advanced in the
// next one, so its elapsed time counts from the frame it was made in.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenRunner {
public:
    TweenRunner() = default;
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Takes a new tween (the factories call this); it starts to play in the next frame.
    Tween Add(std::shared_ptr<detail::TweenState> state);
    void Update();
    size_t Count() const { return running.size() + made.size(); }
    // Where the runner keeps the play of one of its tweens (valid until the next Add or Update).
    detail::TweenPlay& PlayOf(const detail::TweenState& state) {
        return (state.queued ? made : running)[state.slot].play;
    }

private:
    // A play with its state and, when the track is small enough, the track itself (play.track
    // then points into local, and a moved entry takes a copy of it along).
    struct Entry {
        detail::TweenPlay play;
        std::shared_ptr<detail::TweenState> state;
        alignas(16) std::byte local[detail::TweenTrack::LOCAL_ROOM];

        Entry(const detail::TweenPlay& p, std::shared_ptr<detail::TweenState> s);
        Entry(Entry&& other) noexcept;
        Entry& operator=(Entry&& other) noexcept;
        ~Entry();
        bool HoldsTrack() const { return play.track == reinterpret_cast<const detail::TweenTrack*>(local); }
        void TakeTrackOf(const Entry& other);
        void DropLocalTrack();
    };
    void JoinMade();
    static void Detach(Entry& entry);

    // The plays by value in creation order, so a frame reads them as one array. New tweens wait
    // in made, also in order, and join running before a walk and after it: a walk never moves
    // the list it walks, whatever its callbacks make.
    std::vector<Entry> running;
    std::vector<Entry> made;
};

}  // namespace engine
