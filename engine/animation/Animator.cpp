// Pose binding, sampling, blending and write-back; clip event receivers.
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/SamplingJob.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Turns weighted clip layers into transform changes and passes clip events to registered
// callbacks. For posing, Bind maps a clip's curves to slots, ApplyLayers samples each weighted
// layer into its own block of poses and blends the blocks, and WritePoses writes the result. The
// slots, rest, blended and channels arrays share one index per animated path. For events, the
// delivering counter postpones the erasing of receivers until no delivery is running.
void Animator::AddEventReceiver(const Component& owner, std::string functionName, EventCallback callback) {
    if (!callback) return;
    if (delivering == 0) PurgeReceivers();
    auto receiver = std::make_shared<Receiver>();
    receiver->owner = Handle<Component>(&owner);
    receiver->functionName = std::move(functionName);
    receiver->callback = std::move(callback);
    receivers.push_back(std::move(receiver));
}

void Animator::RemoveEventReceivers(const Component& owner) {
    const Handle<Component> handle(&owner);
    // Only marks the entries: a delivery may be walking the list, and the mark already stops later
    // calls in it. The outermost DeliverEvent erases them when it ends.
    for (auto& r : receivers)
        if (r->owner == handle) r->removed = true;
    if (delivering == 0) PurgeReceivers();
}

void Animator::PurgeReceivers() {
    receivers.erase(std::remove_if(receivers.begin(), receivers.end(),
                                   [](const std::shared_ptr<Receiver>& r) { return r->removed || !r->owner; }),
                    receivers.end());
}

void Animator::DeliverEvent(const AnimationEvent& event) {
    ++delivering;
    // Receivers added by a callback wait for the next event; the local reference keeps a
    // receiver alive while its own callback runs.
    const size_t count = receivers.size();
    for (size_t i = 0; i < count && i < receivers.size(); ++i) {
        std::shared_ptr<Receiver> r = receivers[i];
        if (r->removed || r->functionName != event.functionName || !r->owner) continue;
        r->callback(event);
    }
    // Callbacks may deliver further events, so the counter nests and only the outermost call
    // purges.
    if (--delivering == 0) PurgeReceivers();
}

// Slots are shared between clips by path: after a clip animating A and B (slots 0 and 1), one
// animating B and C gets slots 1 and 2. A path that leads nowhere also takes a slot, so its
// warning is logged once and later lookups return -1.
int32_t Animator::SlotFor(const std::string& path, const AnimationClip& clip) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].path == path) return slots[i].transform.IsUnset() ? -1 : static_cast<int32_t>(i);
    Transform* target = path.empty() ? &GetTransform() : GetTransform().Find(path);
    if (!target)
        Log::Warning("Animator '{0}': clip '{1}' animates '{2}', which is not below it", GetGameObject().name, clip.Name(), path);
    slots.push_back({path, Handle<Transform>(target)});
    LocalPose pose;
    if (target) pose = {target->LocalPosition(), target->LocalRotation(), target->LocalScale()};
    // Pushed for missing targets too, to keep rest in step with slots.
    rest.push_back(pose);
    return target ? static_cast<int32_t>(slots.size() - 1) : -1;
}

// The returned reference lasts only until another new clip is bound, because bindings may then
// reallocate.
const Animator::Binding& Animator::Bind(const AnimationClip& clip) {
    for (const Binding& b : bindings)
        if (b.clipSerial == clip.Serial()) return b;
    Binding binding;
    binding.clipSerial = clip.Serial();
    for (const ClipCurve& curve : clip.Curves()) binding.curveSlots.push_back(SlotFor(curve.path, clip));
    bindings.push_back(std::move(binding));
    return bindings.back();
}

void Animator::ApplyLayers(std::span<const ClipLayer> layers) {
    size_t weighted = 0;
    for (const ClipLayer& layer : layers)
        if (layer.clip && layer.weight > 0.0f) {
            Bind(*layer.clip);  // may add slots: bind every layer before sizing the buffers
            ++weighted;
        }
    if (weighted == 0 || slots.empty()) return;
    const size_t n = slots.size();
    // One block of n poses per weighted layer: with 2 layers and 3 slots, 6 poses, the second
    // block starting at 3. Sized before the loop because blendLayers keeps spans into it.
    layerPoses.resize(weighted * n);
    blended.resize(n);
    channels.assign(n, 0);
    blendLayers.resize(weighted);
    size_t j = 0;
    for (const ClipLayer& layer : layers) {
        if (!layer.clip || layer.weight <= 0.0f) continue;
        std::span<LocalPose> poses(layerPoses.data() + j * n, n);
        // Whatever this clip does not animate stays at the rest pose, so it blends towards rest
        // where another layer does animate it.
        std::copy(rest.begin(), rest.end(), poses.begin());
        SamplingJob sampling{layer.clip, layer.time, Bind(*layer.clip).curveSlots, poses, channels};
        sampling.Run();
        blendLayers[j++] = {layer.weight, poses};
    }
    BlendingJob blending{blendLayers, rest, blended};
    blending.Run();
    WritePoses();
}

void Animator::WritePoses() {
    for (size_t i = 0; i < slots.size(); ++i) {
        // No layer touched this slot, so its blended pose must not overwrite what other code set.
        if (channels[i] == 0) continue;
        Transform* t = slots[i].transform.Get();
        if (!t) continue;
        const LocalPose& pose = blended[i];
        if (channels[i] & POSE_POSITION) t->SetLocalPosition(pose.position);
        if (channels[i] & POSE_ROTATION) t->SetLocalRotation(pose.rotation);
        if (channels[i] & POSE_SCALE) t->SetLocalScale(pose.scale);
    }
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

}  // namespace engine
