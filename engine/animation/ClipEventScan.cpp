// Event crossing for clip nodes, loop passes and backwards play included.
#include "engine/animation/ClipEventScan.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"

namespace engine {

namespace {
// Times within this of a bound count as on it, so sums of frame times that land a hair
// short of an event time pass it in the same step as an exact sum would.
constexpr double SLACK = 1e-6;
}  // namespace

const char* ClipEventScan::Validate() const {
    if (!clip) return "no clip";
    if (!std::isfinite(from) || !std::isfinite(to)) return "local times must be numbers";
    return nullptr;
}

void ClipEventScan::Run(std::vector<uint32_t>& out) const {
    if (Validate() || clip->EventCount() == 0) return;
    if (clip->Length() <= 0.0f) {
        // A clip without length is a single instant: its events come once, when it starts.
        if (includeFrom) out.insert(out.end(), clip->EventOrder().begin(), clip->EventOrder().end());
        return;
    }
    if (to > from || (to == from && includeFrom)) Forward(out);
    else if (to < from) Backward(out);
}

void ClipEventScan::Forward(std::vector<uint32_t>& out) const {
    const double length = clip->Length();
    int64_t first = static_cast<int64_t>(std::floor((includeFrom ? from + SLACK : from - SLACK) / length));
    int64_t last = static_cast<int64_t>(std::floor((to + SLACK) / length));
    if (!clip->IsLooping()) {
        first = std::max<int64_t>(first, -1);
        last = std::min<int64_t>(last, 0);
    }
    first = std::max(first, last - MAX_PASSES + 1);
    const auto& order = clip->EventOrder();
    for (int64_t pass = first; pass <= last; ++pass) {
        const double start = static_cast<double>(pass) * length;
        for (uint32_t index : order) {
            const double at = start + clip->EventByIndex(index).time;
            const bool after = includeFrom ? at >= from - SLACK : at > from + SLACK;
            if (after && at <= to + SLACK) out.push_back(index);
        }
    }
}

void ClipEventScan::Backward(std::vector<uint32_t>& out) const {
    const double length = clip->Length();
    int64_t first = static_cast<int64_t>(std::ceil((includeFrom ? from - SLACK : from + SLACK) / length)) - 1;
    int64_t last = static_cast<int64_t>(std::ceil((to - SLACK) / length)) - 1;
    if (!clip->IsLooping()) {
        first = std::min<int64_t>(first, 0);
        last = std::max<int64_t>(last, -1);
    }
    last = std::max(last, first - MAX_PASSES + 1);
    const auto& order = clip->EventOrder();
    for (int64_t pass = first; pass >= last; --pass) {
        const double start = static_cast<double>(pass) * length;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const double at = start + clip->EventByIndex(*it).time;
            const bool before = includeFrom ? at <= from + SLACK : at < from - SLACK;
            if (before && at >= to - SLACK) out.push_back(*it);
        }
    }
}

}  // namespace engine
