// The gate's cycle.
#include "game/stage/Gate.h"

#include "engine/assets/Fields.h"

namespace game {

void Gate::Open() {
    forwardGate.Open();
    backGate.Open();
}

void Gate::Close() {
    forwardGate.Close();
    backGate.Close();
}

void Gate::Start() { StartRoutine(Cycle()); }

// A wait of 0 or less lasts one frame, so a gate without intervals still yields every frame.
engine::Routine Gate::Cycle() {
    for (;;) {
        Close();
        co_await engine::WaitSeconds(closeInterval);
        Open();
        co_await engine::WaitSeconds(openInterval);
    }
}

void Gate::Serialize(engine::Fields& fields) {
    fields.Field("forwardGate", forwardGate);
    fields.Field("backGate", backGate);
    fields.Field("openInterval", openInterval);
    fields.Field("closeInterval", closeInterval);
}

}  // namespace game
