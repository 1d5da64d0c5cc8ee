// TweenRunner: the world's running tweens, advanced once per frame on scaled time.
#pragma once

namespace engine {

class TweenRunner {
public:
    void Update();
};

}  // namespace engine
