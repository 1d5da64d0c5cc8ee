// Parsing of control paths and their resolution against a device's control tree.
#include "engine/input/InputControlPath.h"

#include <cctype>

#include "engine/input/InputDevice.h"

namespace engine {

namespace {

// Turns path text into a device layout and a list of segments, then walks a device's control tree
// with them. Parsing takes the device part off the front first and splits the remainder at
// slashes, marking names in braces as usages. Resolving keeps a set of matching controls per level
// and descends one segment at a time, so a wildcard or a shared usage can yield several controls.
// Names and usages are compared without regard to case.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Case-insensitive match where '*' stands for any run of characters.
bool GlobMatch(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        // The bound is inclusive so that '*' can take nothing or the whole name. With "touch*" and
        // "touch0", skipping 0 leaves "0" unmatched, and skipping 1 leaves both sides empty, a
        // match.
        for (size_t skip = 0; skip <= name.size(); ++skip) {
            if (GlobMatch(pattern.substr(1), name.substr(skip))) return true;
        }
        return false;
    }
    return !name.empty() && Lower(pattern[0]) == Lower(name[0]) && GlobMatch(pattern.substr(1), name.substr(1));
}

bool ParseDevicePart(std::string_view& rest, std::string& layout) {
    if (!rest.empty() && rest[0] == '*') {
        // `layout` is left empty here, which MatchesDevice reads as any device.
        rest.remove_prefix(1);
        return true;
    }
    if (rest.empty() || rest[0] != '<') return false;
    size_t close = rest.find('>');
    // A `close` of 1 means "<>"; accepting it would leave the layout empty and match every device.
    if (close == std::string_view::npos || close == 1) return false;
    layout = std::string(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    return true;
}

}  // namespace

std::optional<InputControlPath> InputControlPath::Parse(std::string_view text) {
    InputControlPath path;
    path.text = std::string(text);
    std::string_view rest = text;
    if (!ParseDevicePart(rest, path.layout)) return std::nullopt;
    // After the device only a slash or the end may follow, so "<Gamepad>start" is refused.
    if (!rest.empty() && rest[0] != '/') return std::nullopt;
    if (!rest.empty()) rest.remove_prefix(1);
    path.controlText = std::string(rest);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        // The last piece has no slash after it; `rest` then becomes empty and ends the loop.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        bool usage = !part.empty() && part.front() == '{';
        // Three characters is the least for a usage, so "{}" and a lone "{" fail. "{Submit}" is
        // stored as "Submit" with the usage mark.
        if (usage && (part.size() < 3 || part.back() != '}')) return std::nullopt;
        if (part.empty()) return std::nullopt;
        path.segments.push_back({std::string(usage ? part.substr(1, part.size() - 2) : part), usage});
    }
    return path;
}

bool InputControlPath::MatchesDevice(const InputDevice& device) const {
    return layout.empty() || device.IsOfLayout(layout);
}

void InputControlPath::Resolve(const InputDevice& device, std::vector<InputControl*>& out) const {
    if (segments.empty() || !MatchesDevice(device)) return;
    auto matches = [](const InputControl& parent, const Segment& segment, std::vector<InputControl*>& into) {
        for (const auto& child : parent.Children()) {
            bool hit = segment.isUsage ? child->HasUsage(segment.text) : GlobMatch(segment.text, child->Name());
            if (hit) into.push_back(child.get());
        }
    };
    std::vector<InputControl*> level;
    matches(device.Root(), segments[0], level);
    // Each pass replaces the parents with their matching children. Once a level is empty, it stays
    // empty and nothing is appended.
    for (size_t i = 1; i < segments.size(); ++i) {
        std::vector<InputControl*> next;
        for (const InputControl* parent : level) matches(*parent, segments[i], next);
        level = std::move(next);
    }
    out.insert(out.end(), level.begin(), level.end());
}

}  // namespace engine
