// PostVolume: post-processing settings for the frame, held in a profile of optional
// overrides. The renderer reads the bloom override of the first live volume.
#pragma once

#include <optional>

#include "engine/core/Component.h"

namespace engine {

struct BloomOverride {
    bool active = true;      // the switch the game flips
    float threshold = 0.9f;  // brightness (0..1) above which pixels glow
    float intensity = 1.0f;  // strength of the added glow

    void Serialize(Fields& fields);

private:
    friend struct PostProfile;
    bool read = false;  // set when a file gave this override
};

struct PostProfile {
    // Null when the profile holds no bloom override.
    BloomOverride* TryGetBloom() { return bloom ? &*bloom : nullptr; }
    const BloomOverride* TryGetBloom() const { return bloom ? &*bloom : nullptr; }
    BloomOverride& AddBloom() { return bloom ? *bloom : bloom.emplace(); }

    // {"bloom": {...}}; without the key the profile has no bloom override.
    void Serialize(Fields& fields);

private:
    std::optional<BloomOverride> bloom;
};

class PostVolume : public Component {
public:
    PostProfile profile;

    // True when the first live volume holds an active bloom override.
    static bool IsBloomOn();
    // The bloom settings the frame should use: the first live volume's override, or none.
    static const BloomOverride* CurrentBloom();

    void Serialize(Fields& fields) override;
};

}  // namespace engine
