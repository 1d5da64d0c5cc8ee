// The real device facts on a Linux desktop.
#include "engine/platform/SystemDeviceInfo.h"

#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Answers device queries from two sources: the CPU clock is read from the kernel's text files
// once, in the constructor, and kept, while the GPU name and sizes are asked for again on each
// call. Parsing is split from file reading, so the static parsers work on any text they are given.
// Without a window, the size queries fall back to headlessScreen, which stays zero unless the
// headless constructor set it.
constexpr int MAX_CPUS_SCANNED = 256;

// A file that cannot be opened and an empty one both come back as an empty string, which the
// callers take as no data.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

SystemDeviceInfo::SystemDeviceInfo(const Window* window) : window(window), cpuMhz(ReadProcessorFrequencyMhz()) {}

SystemDeviceInfo::SystemDeviceInfo(glm::ivec2 screen) : headless(true), headlessScreen(screen), cpuMhz(ReadProcessorFrequencyMhz()) {}

int SystemDeviceInfo::ParseCpuInfoMhz(std::string_view cpuinfo) {
    double best = 0.0;
    std::istringstream lines{std::string(cpuinfo)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        // The key is padded with tabs before the colon, so it is trimmed before the comparison.
        if (colon == std::string::npos || Trim(std::string_view(line).substr(0, colon)) != "cpu MHz") continue;
        const std::string_view value = Trim(std::string_view(line).substr(colon + 1));
        double mhz = 0.0;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), mhz);
        // Text after the number does not matter here. Lines with 1200.5 and 2599.998 leave best at
        // 2599.998, which is returned as 2600.
        if (result.ec == std::errc() && mhz > best) best = mhz;
    }
    return static_cast<int>(std::lround(best));
}

int SystemDeviceInfo::ParseCpuFreqKhz(std::string_view text) {
    text = Trim(text);
    long khz = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), khz);
    // The number must fill the whole trimmed text, so "2600000\n" gives 2600 but "2600000 kHz"
    // gives 0.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || khz <= 0) return 0;
    return static_cast<int>(khz / 1000);
}

// The fastest core's maximum clock, as phones report it; /proc/cpuinfo (the current clock)
// only when cpufreq is not available, as in most virtual machines.
int SystemDeviceInfo::ReadProcessorFrequencyMhz() {
    int best = 0;
    for (int cpu = 0; cpu < MAX_CPUS_SCANNED; ++cpu) {
        const std::string path = "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/cpufreq/cpuinfo_max_freq";
        const std::string text = ReadWholeFile(path);
        // The first index without text ends the scan, so eight CPUs with cpufreq cost nine file
        // reads, not 256.
        if (text.empty()) break;
        best = std::max(best, ParseCpuFreqKhz(text));
    }
    if (best > 0) return best;
    return ParseCpuInfoMhz(ReadWholeFile("/proc/cpuinfo"));
}

std::string SystemDeviceInfo::GraphicsDeviceName() const { return window != nullptr ? window->RendererName() : ""; }

glm::ivec2 SystemDeviceInfo::ScreenSize() const {
    if (window == nullptr) return headlessScreen;
    return {window->Width(), window->Height()};
}

glm::ivec2 SystemDeviceInfo::CurrentResolution() const {
    if (headless) return headlessScreen;  // the display a headless run pretends to have is its screen
    SDL_DisplayMode mode;
    // SDL can report a display mode only while its video subsystem runs; otherwise, or when the
    // query fails, the window's size stands in.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &mode) != 0) return ScreenSize();
    return {mode.w, mode.h};
}

// Desktop windows have no notches or rounded corners: the whole surface is safe.
Rect SystemDeviceInfo::SafeArea() const {
    const glm::ivec2 size = ScreenSize();
    return {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

}  // namespace engine
