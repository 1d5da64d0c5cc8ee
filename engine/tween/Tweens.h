// Tweens: the factories that start tweens in the current world. Each one starts playing in
// the next frame from the value its target has then, with the default ease (OutQuad) and one
// loop; chain setters on the returned Tween to change that. Factories that take a transform
// link the tween to it: its destruction kills the tween without completion.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace detail {
// Defined for float, int, glm::vec2, glm::vec3 and glm::vec4.
template <typename T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
}  // namespace detail

namespace Tweens {

// Any value reached through a getter and a setter (a camera's field of view, a colour, a
// canvas group's alpha): float, int (rounded to nearest), glm::vec2/3/4. Not linked: call
// SetLink with the object that owns the value.
template <typename Getter, typename Setter>
Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    return detail::MakeValueTween<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                                     end, duration);
}

// A free value from `from` to `to`, handed to onValue at every update.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
Tween Int(int from, int to, float duration, std::function<void(int)> onValue);

// Position, world or local; the one-axis forms leave the other two axes to whoever else moves them.
Tween Move(Transform& target, const glm::vec3& end, float duration);
Tween MoveX(Transform& target, float end, float duration);
Tween MoveY(Transform& target, float end, float duration);
Tween MoveZ(Transform& target, float end, float duration);
Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
Tween LocalMoveX(Transform& target, float end, float duration);
Tween LocalMoveY(Transform& target, float end, float duration);
Tween LocalMoveZ(Transform& target, float end, float duration);

// Rotation to Euler angles in degrees, world or local.
Tween Rotate(Transform& target, const glm::vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, const glm::vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale: uniform, all three axes, or one axis.
Tween Scale(Transform& target, float end, float duration);
Tween Scale(Transform& target, const glm::vec3& end, float duration);
Tween ScaleX(Transform& target, float end, float duration);
Tween ScaleY(Transform& target, float end, float duration);
Tween ScaleZ(Transform& target, float end, float duration);

// World position along a Catmull-Rom curve from where the target stands through points;
// the ease maps time to a fraction of the path's length. SetLookAt turns it along the way.
Tween Path(Transform& target, std::vector<glm::vec3> points, float duration, int resolution = 10);

}  // namespace Tweens

}  // namespace engine
