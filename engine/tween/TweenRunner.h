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
    size_t Count() const { return tweens.size(); }

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens;
};

}  // namespace engine
