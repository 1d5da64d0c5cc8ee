// LoadingView: a screen holding one loading spinner and forwarding to it. No flow of the
// game loads it; it works wherever a screen asset places it.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/framework/UIView.h"
#include "game/ui/widgets/LoadingSpinner.h"

namespace game {

class LoadingView : public UIView {
public:
    engine::Handle<LoadingSpinner> loadingSpinner;

    void Play() {
        if (LoadingSpinner* s = loadingSpinner.Get()) s->Play();
    }
    void Stop() { ForceStop(); }
    void ForceStop() {
        if (LoadingSpinner* s = loadingSpinner.Get()) s->ForceStop();
    }

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
