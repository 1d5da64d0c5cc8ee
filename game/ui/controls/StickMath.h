// Small vector and placement helpers shared by the stick controls.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game::StickMath {

inline constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

inline float SquaredLength(glm::vec2 v) { return glm::dot(v, v); }

// The unit vector of v; (0, 0) for a vector no longer than MIN_DIRECTION_LENGTH, so a drag that
// has not moved yields no direction instead of a division by zero.
inline glm::vec2 Direction(glm::vec2 v) {
    float length = glm::length(v);
    return length > MIN_DIRECTION_LENGTH ? v / length : glm::vec2(0.0f);
}

// Knob and base are placed by anchored position; an unset rectangle is left alone (and reads 0).
inline void Place(const engine::Handle<engine::RectTransform>& rect, glm::vec2 position) {
    if (engine::RectTransform* r = rect.Get()) r->SetAnchoredPosition(position);
}

inline glm::vec2 Anchored(const engine::Handle<engine::RectTransform>& rect) {
    engine::RectTransform* r = rect.Get();
    return r ? r->AnchoredPosition() : glm::vec2(0.0f);
}

}  // namespace game::StickMath
