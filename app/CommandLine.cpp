// Command-line parsing for railwalk.
#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {
bool ParseSize(std::string_view text, int& w, int& h) {
    return std::sscanf(std::string(text).c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}
}  // namespace

const char* Usage() {
    return "usage: railwalk [--headless] [--size WxH] [--frames N | --seconds S] [--input FILE]\n"
           "                [--screenshot FILE] [--dump-ui FILE] [--data-dir DIR] [--scene NAME]\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--size" && (v = value())) {
            if (!ParseSize(v, cl.width, cl.height)) return error = "bad --size " + std::string(v), std::nullopt;
        } else if (arg == "--frames" && (v = value())) {
            cl.frames = std::atoi(v);
            if (cl.frames < 0) return error = "bad --frames", std::nullopt;
        } else if (arg == "--seconds" && (v = value())) {
            cl.seconds = static_cast<float>(std::atof(v));
            if (cl.seconds < 0) return error = "bad --seconds", std::nullopt;
        } else if (arg == "--input" && (v = value())) {
            cl.inputScript = v;
        } else if (arg == "--screenshot" && (v = value())) {
            cl.screenshot = v;
        } else if (arg == "--dump-ui" && (v = value())) {
            cl.dumpUi = v;
        } else if (arg == "--data-dir" && (v = value())) {
            cl.dataDir = v;
        } else if (arg == "--scene" && (v = value())) {
            cl.bootScene = v;
        } else if (arg == "--help" || arg == "-h") {
            return error = "", std::nullopt;
        } else {
            return error = "unknown or incomplete argument " + std::string(arg), std::nullopt;
        }
    }
    return cl;
}

}  // namespace app
