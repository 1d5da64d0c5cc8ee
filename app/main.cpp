// railwalk: the game's executable.
#include "engine/core/Log.h"

int main() {
    engine::Log::Info("railwalk");
    return 0;
}
