// Opens web pages in the system browser through SDL_OpenURL (never through a shell).
// Tests install a recorder that keeps the addresses instead of opening anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Browser {
public:
    // False (with a warning) for an empty address or when the system cannot open it.
    static bool OpenURL(std::string_view url);

    // While one lives, OpenURL records addresses here and opens nothing. Recorders nest;
    // the newest records.
    class Recorder {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;
        const std::vector<std::string>& Urls() const { return urls; }

    private:
        friend class Browser;
        std::vector<std::string> urls;
        Recorder* previous = nullptr;
    };
};

}  // namespace engine
