// Opening web pages, or recording them under test.
#include "engine/platform/Browser.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {
Browser::Recorder*& ActiveRecorder() {
    static Browser::Recorder* recorder = nullptr;
    return recorder;
}
}  // namespace

// Each recorder remembers the one it replaces and puts it back when destroyed, so nested recorders
// must end in reverse order of creation.
Browser::Recorder::Recorder() : previous(ActiveRecorder()) { ActiveRecorder() = this; }

Browser::Recorder::~Recorder() { ActiveRecorder() = previous; }

bool Browser::OpenURL(std::string_view url) {
    if (url.empty()) {
        Log::Warning("OpenURL without an address");
        return false;
    }
    // Checked after the empty test, so an empty address fails under a recorder too and is not
    // recorded.
    if (Recorder* recorder = ActiveRecorder()) {
        recorder->urls.emplace_back(url);
        return true;
    }
    // A string_view need not end in a null character, which SDL's C string requires.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("{0} could not be opened: {1}", address, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
