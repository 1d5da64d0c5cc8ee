// TweenRunner: the world's running tweens, advanced once per frame on scaled time in the
// animation phase, in order of creation. A tween made during a frame is first advanced in the
// next one, so its elapsed time counts from the frame it was made in.
#pragma once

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
    struct Entry {
        detail::TweenPlay play;
        std::shared_ptr<detail::TweenState> state;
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
