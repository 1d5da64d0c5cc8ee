// Animator: sits on the animated object. Animation graphs bind their output to it; each frame
// it samples their clips, blends the poses and writes them onto the transforms the clips
// animate (found by path below this object), and it hands the clip events they pass to the
// receivers that components registered with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/BlendingJob.h"
#include "engine/animation/LocalPose.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Animator : public Component {
public:
    using EventCallback = std::function<void(const AnimationEvent&)>;

    // One clip's share of this frame's pose.
    struct ClipLayer {
        const AnimationClip* clip = nullptr;
        float time = 0.0f;    // clip time
        float weight = 0.0f;  // 0 or less: not sampled
    };

    // Registers callback for clip events of this function name, for as long as owner lives: a
    // destroyed or destroy-pending owner is never called. Several receivers of one name are
    // called in registration order; an event no receiver has registered for is ignored.
    void AddEventReceiver(const Component& owner, std::string functionName, EventCallback callback);
    // Ends every registration of owner.
    void RemoveEventReceivers(const Component& owner);

    // Samples the layers, blends them and writes the channels that any weighted layer
    // animates. Channels no weighted layer animates are left alone. The animation system calls
    // this once per frame for each graph bound to the animator.
    void ApplyLayers(std::span<const ClipLayer> layers);
    // Calls the live receivers registered for the event's function name.
    void DeliverEvent(const AnimationEvent& event);

    // Transforms the clips played so far animate (each once), for tests and tools.
    size_t BoundTransformCount() const { return slots.size(); }

    // Named float parameters that game code sets and reads (0 when never set).
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name) const;

private:
    struct Slot {
        std::string path;
        Handle<Transform> transform;  // null when the path leads nowhere
    };
    struct Binding {
        uint64_t clipSerial = 0;
        std::vector<int32_t> curveSlots;
    };
    struct Receiver {
        Handle<Component> owner;
        std::string functionName;
        EventCallback callback;
        bool removed = false;
    };

    const Binding& Bind(const AnimationClip& clip);
    int32_t SlotFor(const std::string& path, const AnimationClip& clip);
    void WritePoses();
    void PurgeReceivers();

    std::vector<Slot> slots;
    std::vector<LocalPose> rest;      // per slot: its pose when first bound
    std::vector<Binding> bindings;    // per clip met so far
    // Frame buffers, reused from frame to frame.
    std::vector<LocalPose> layerPoses;  // weighted layers x slots
    std::vector<LocalPose> blended;
    std::vector<uint8_t> channels;
    std::vector<BlendLayer> blendLayers;

    std::vector<std::shared_ptr<Receiver>> receivers;
    std::unordered_map<std::string, float> floats;
    int delivering = 0;
};

}  // namespace engine
