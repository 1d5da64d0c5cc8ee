// ClipEventScan: which events of a clip a node passes when its local time moves from `from`
// to `to`. Forward play passes (from, to], backwards play [to, from), each loop pass once, in
// the order they are passed; the first evaluation of a node also takes the point it starts
// from. Positions follow AnimationClip::ClipTime: a loop pass k covers local times
// [k * length, (k + 1) * length]; a clip that does not loop has pass 0 forwards and pass -1
// (its mirror) backwards.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AnimationClip;

struct ClipEventScan {
    static constexpr int MAX_PASSES = 16;  // loop passes scanned in one step; older ones are skipped

    const AnimationClip* clip = nullptr;
    double from = 0.0;
    double to = 0.0;
    bool includeFrom = false;

    // Null when the scan can run, else what is wrong.
    const char* Validate() const;
    // Appends the passed events' indices (AnimationClip::EventByIndex) to out.
    void Run(std::vector<uint32_t>& out) const;

private:
    void Forward(std::vector<uint32_t>& out) const;
    void Backward(std::vector<uint32_t>& out) const;
};

}  // namespace engine
