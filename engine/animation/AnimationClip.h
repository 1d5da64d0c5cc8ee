// AnimationClip: keyframe data for the children of an animated object (local position,
// rotation and scale curves by child path) plus ordered events, read from a JSON asset under
// assets/Animations/. Clips are shared: every holder of one key sees the same clip, events
// added at run time included. The JSON format is described in docs/animation.md.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/LocalPose.h"
#include "engine/assets/Fields.h"
#include "engine/core/Json.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;             // seconds into the clip, within 0..length
    std::string functionName;      // the receivers it is delivered to
    std::string stringParameter;   // handed to them
};

enum class CurveInterpolation : uint8_t { Linear, Smooth };

// One animated channel of one transform. Its keys are keyCount entries of the clip's key
// arrays from firstKey on, in time order.
struct ClipCurve {
    std::string path;              // child path below the animated object; "" is the object itself
    PoseChannel channel = POSE_POSITION;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    uint32_t firstKey = 0;
    uint32_t keyCount = 0;
};

class AnimationClip {
public:
    // The shared clip of this key ("Animations/Player/Walk"), or null (logged) when the file
    // is missing or is not a clip. Curve or event errors are logged and the rest still loads.
    static std::shared_ptr<AnimationClip> Load(std::string_view key);
    // Reads a clip from JSON, not cached. Errors are logged naming `source` and the field.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string_view source);

    const std::string& Name() const { return name; }  // "name" in the file, else the key's last part
    const std::string& Key() const { return key; }    // "" for clips not loaded by key
    float Length() const { return length; }
    bool IsLooping() const { return loop; }
    uint64_t Serial() const { return serial; }         // unique per clip object of the run

    // Where in the clip a node at this local time samples: looping clips wrap, others hold
    // their ends. Negative local times count back from the end (a clip played backwards
    // starts at its end).
    float ClipTime(double localTime) const;

    const std::vector<ClipCurve>& Curves() const { return curves; }
    const std::vector<float>& KeyTimes() const { return keyTimes; }
    const std::vector<glm::vec3>& KeyValues() const { return keyValues; }  // rotations in Euler degrees

    // Events in time order (events at the same time in the order they were added).
    size_t EventCount() const { return order.size(); }
    const AnimationEvent& GetEvent(size_t timeOrderIndex) const { return events[order[timeOrderIndex]]; }
    // Adds an event; its time is clamped into 0..length. False (logged) for a time that is
    // not a number. Indices of events already there (EventByIndex) stay valid.
    bool AddEvent(AnimationEvent event);
    // Events by the index they were added under: index and reference stay valid for the
    // clip's life, so an event may be added while another is being delivered.
    const AnimationEvent& EventByIndex(uint32_t index) const { return events[index]; }
    const std::vector<uint32_t>& EventOrder() const { return order; }

private:
    friend class ClipReader;
    AnimationClip();

    std::string name;
    std::string key;
    float length = 0.0f;
    bool loop = false;
    uint64_t serial = 0;
    std::vector<ClipCurve> curves;
    std::vector<float> keyTimes;
    std::vector<glm::vec3> keyValues;
    std::deque<AnimationEvent> events;   // in the order they were added; adding moves none
    std::vector<uint32_t> order;         // indices into events, by time
};

// Clip fields of components are written as the clip's key; null for none.
template <>
struct FieldCodec<std::shared_ptr<AnimationClip>> {
    static bool Read(const Json& j, std::shared_ptr<AnimationClip>& v, Fields&, std::string& why);
    static Json Write(const std::shared_ptr<AnimationClip>& v, Fields&);
};

}  // namespace engine
