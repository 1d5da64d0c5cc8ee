// The tween factories: one track type for values read and written through two functions,
// one for paths. Transform tracks keep a raw pointer: the tween's target handle is checked
// before every read or write, so the pointer is never used once the transform is going.
#include "engine/tween/Tweens.h"

#include <cmath>
#include <new>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// The progress t is not clamped: easing curves that overshoot must be able to pass the end, so 0
// to 10 at t = 1.1 gives 11.
float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
// Rounds to the nearest integer, halves away from zero: 0 to 3 at t = 0.5 is 1.5 and gives 2, 0 to
// -3 gives -2. The difference b - a is taken in int and has to fit there.
int Interpolate(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
}
template <glm::length_t N>
glm::vec<N, float> Interpolate(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    return a + (b - a) * t;
}
// The shortest way; eases that overshoot carry on past the end rotation.
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }

// Read and Write are template parameters so that a lambda is stored inline with just its captures.
// That keeps the transform tracks for vectors and single axes small enough for CopyInto, which a
// std::function member would rule out.
template <typename T, typename Read, typename Write>
class ValueTrack final : public detail::TweenTrack {
public:
    ValueTrack(Read r, Write w, T e) : read(std::move(r)), write(std::move(w)), end(e) {}
    // Runs once, when the delay has passed, so start is the value at that moment and not at
    // creation. Later loops reuse it: a restart jumps back to this same value.
    void Begin() override { start = read(); }
    // An eased value of 0 writes start again, which is how a yoyo of two loops ends where it
    // began.
    void Apply(float eased, float /*lookAhead*/) override { write(Interpolate(start, end, eased)); }
    // Lets the runner hold the track inside its entry. The checks are made at compile time on
    // size, alignment and trivially copyable parts; a track that fails any of them returns null
    // and stays in its own heap block.
    detail::TweenTrack* CopyInto(void* where) const override {
        if constexpr (sizeof(ValueTrack) <= LOCAL_ROOM && alignof(ValueTrack) <= 16 && std::is_trivially_copyable_v<Read> &&
                      std::is_trivially_copyable_v<Write> && std::is_trivially_copyable_v<T>) {
            // The copy includes start, so a track that has already begun can move to another entry
            // in mid-play without reading its target again.
            return new (where) ValueTrack(*this);
        }
        return nullptr;
    }

private:
    Read read;
    Write write;
    T start{};
    T end;
};

// T is named by the caller while Read and Write are deduced, because the type of a lambda can't be
// written out.
template <typename T, typename Read, typename Write>
std::unique_ptr<detail::TweenTrack> MakeTrack(Read read, Write write, T end) {
    return std::make_unique<ValueTrack<T, Read, Write>>(std::move(read), std::move(write), end);
}

// Keeps the default CopyInto, which returns null: the vector owns memory, so this track stays on
// the heap for its whole life.
class PathTrack final : public detail::TweenTrack {
public:
    PathTrack(Transform* t, std::vector<glm::vec3> p, int r) : target(t), points(std::move(p)), resolution(r) {}
    // The position at the start of play becomes the first point, so three given points make a path
    // of four. The points are then handed over to the path, so this must not run twice; the
    // started flag of the play sees to that.
    void Begin() override {
        points.insert(points.begin(), target->Position());
        path = CatmullRomPath(std::move(points), resolution);
    }
    void Apply(float eased, float lookAhead) override {
        glm::vec3 position = path.PointAt(eased);
        target->SetPosition(position);
        if (lookAhead < 0.0f) return;
        // With eased at 0.5 and a lookAhead of 0.05 the target faces the point at 0.55 of the
        // path.
        glm::vec3 ahead = path.PointAt(eased + lookAhead);
        // Two points that coincide give no direction to face, so the rotation is left as it was. A
        // lookAhead of 0 therefore never turns the target.
        if (glm::distance(ahead, position) > Math::EPSILON) target->LookAt(ahead);
    }

private:
    Transform* target;
    std::vector<glm::vec3> points;
    int resolution;
    CatmullRomPath path;
};

// The common last step of the factories. A null target leaves the tween bound to no object, so
// only a link set later can end it early.
Tween Start(std::unique_ptr<detail::TweenTrack> track, float duration, const Object* target) {
    auto state = std::make_shared<detail::TweenState>();
    state->track = std::move(track);
    state->play.duration = duration;
    state->play.target = Handle<Object>(target);
    World* world = World::Current();
    // Without a world the caller still gets a usable handle: setters work on the state's own play,
    // IsActive is false and co_await continues at once. OnComplete never runs, since Finish
    // ignores an inactive play.
    if (!world) {
        Log::Error("Tween: no world is running; the tween is dropped");
        state->play.active = false;
        state->Release();
        return Tween(std::move(state));
    }
    return world->Tweens().Add(std::move(state));
}

// How a whole vector of a transform is read and written.
struct VectorAccess {
    // Plain function pointers, which lambdas without captures convert to, so the accesses below
    // can be constants and serve as template arguments.
    glm::vec3 (*get)(const Transform&);
    void (*set)(Transform&, const glm::vec3&);
};
constexpr VectorAccess WORLD_POSITION{[](const Transform& t) { return t.Position(); },
                                      [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }};
constexpr VectorAccess LOCAL_POSITION{[](const Transform& t) { return t.LocalPosition(); },
                                      [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }};
constexpr VectorAccess LOCAL_SCALE{[](const Transform& t) { return t.LocalScale(); },
                                   [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }};

// The access is part of the track's type, so a track holds no more than its transform and
// values (one cache line, where a frame writes thousands of them).
template <const VectorAccess& ACCESS>
Tween WholeVector(Transform& target, const glm::vec3& end, float duration) {
    Transform* t = &target;
    // With 8-byte pointers the track takes 8 (virtual table) + 8 + 8 (the two captures) + 12 + 12
    // (start and end) = 48 bytes, exactly LOCAL_ROOM. One more capture would send it back to the
    // heap.
    return Start(MakeTrack<glm::vec3>([t] { return ACCESS.get(*t); }, [t](const glm::vec3& v) { ACCESS.set(*t, v); }, end),
                 duration, t);
}

// One axis alone: the other two are read back at every write, so others may move them.
template <const VectorAccess& ACCESS>
Tween OneAxis(Transform& target, int axis, float end, float duration) {
    Transform* t = &target;
    // Here each lambda takes 16 bytes with its axis, but the values are single floats: 8 + 16 + 16
    // + 4 + 4 is again 48.
    return Start(MakeTrack<float>([t, axis] { return ACCESS.get(*t)[axis]; },
                                  [t, axis](float v) {
                                      // Read afresh and not remembered from Begin, so MoveX and
                                      // MoveZ can run on one transform together without undoing
                                      // each other.
                                      glm::vec3 value = ACCESS.get(*t);
                                      value[axis] = v;
                                      ACCESS.set(*t, value);
                                  },
                                  end),
                 duration, t);
}

Tween Rotation(Transform& target, const glm::vec3& endEuler, float duration, RotateMode mode, bool local) {
    Transform* t = &target;
    if (mode == RotateMode::FastBeyond360) {
        // Angles are blended as plain numbers, so 0 to 719 passes 359.5 halfway, which a
        // quaternion could not tell from -0.5.
        return Start(MakeTrack<glm::vec3>([t, local] { return local ? t->LocalEulerAngles() : t->EulerAngles(); },
                                          [t, local](const glm::vec3& e) {
                                              if (local) t->SetLocalEulerAngles(e);
                                              else t->SetEulerAngles(e);
                                          },
                                          endEuler),
                     duration, t);
    }
    // As a quaternion 719 degrees is the same rotation as -1, so from rest this turns one degree
    // backwards. The end is converted once here; the start is read when play begins.
    return Start(MakeTrack<glm::quat>([t, local] { return local ? t->LocalRotation() : t->Rotation(); },
                                      [t, local](const glm::quat& q) {
                                          if (local) t->SetLocalRotation(q);
                                          else t->SetRotation(q);
                                      },
                                      Math::EulerToQuat(endEuler)),
                 duration, t);
}

}  // namespace

namespace detail {

template <typename T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // The std::function members keep this track out of the runner's entries. Both functions must
    // be non-empty, as an empty one throws when called.
    return Start(MakeTrack<T>(std::move(getter), std::move(setter), end), duration, nullptr);
}

// The template's body is visible only in this file, so these instantiations are what Tweens::To
// links against; a new value type needs a line here and an Interpolate overload.
template Tween MakeValueTween<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween MakeValueTween<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween MakeValueTween<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
template Tween MakeValueTween<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
template Tween MakeValueTween<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);

}  // namespace detail

namespace Tweens {

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the captured constant, so play starts at from whenever it begins. The
    // first value delivered may already be past it: a linear second with no delay and a first step
    // of 0.25 s starts a quarter of the way.
    return detail::MakeValueTween<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Int(int from, int to, float duration, std::function<void(int)> onValue) {
    // onValue runs at every update, also when rounding gives the same integer as before.
    return detail::MakeValueTween<int>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Move(Transform& target, const glm::vec3& end, float duration) {
    return WholeVector<WORLD_POSITION>(target, end, duration);
}
Tween MoveX(Transform& target, float end, float duration) { return OneAxis<WORLD_POSITION>(target, 0, end, duration); }
Tween MoveY(Transform& target, float end, float duration) { return OneAxis<WORLD_POSITION>(target, 1, end, duration); }
Tween MoveZ(Transform& target, float end, float duration) { return OneAxis<WORLD_POSITION>(target, 2, end, duration); }

Tween LocalMove(Transform& target, const glm::vec3& end, float duration) {
    return WholeVector<LOCAL_POSITION>(target, end, duration);
}
Tween LocalMoveX(Transform& target, float end, float duration) {
    return OneAxis<LOCAL_POSITION>(target, 0, end, duration);
}
Tween LocalMoveY(Transform& target, float end, float duration) {
    return OneAxis<LOCAL_POSITION>(target, 1, end, duration);
}
Tween LocalMoveZ(Transform& target, float end, float duration) {
    return OneAxis<LOCAL_POSITION>(target, 2, end, duration);
}

Tween Rotate(Transform& target, const glm::vec3& endEuler, float duration, RotateMode mode) {
    return Rotation(target, endEuler, duration, mode, false);
}
Tween LocalRotate(Transform& target, const glm::vec3& endEuler, float duration, RotateMode mode) {
    return Rotation(target, endEuler, duration, mode, true);
}

Tween Scale(Transform& target, float end, float duration) {
    // Each axis starts from its own scale, so (1, 2, 1) to 3 passes (2, 2.5, 2) at half progress
    // and becomes uniform only at the end.
    return WholeVector<LOCAL_SCALE>(target, glm::vec3(end), duration);
}
Tween Scale(Transform& target, const glm::vec3& end, float duration) {
    return WholeVector<LOCAL_SCALE>(target, end, duration);
}
Tween ScaleX(Transform& target, float end, float duration) { return OneAxis<LOCAL_SCALE>(target, 0, end, duration); }
Tween ScaleY(Transform& target, float end, float duration) { return OneAxis<LOCAL_SCALE>(target, 1, end, duration); }
Tween ScaleZ(Transform& target, float end, float duration) { return OneAxis<LOCAL_SCALE>(target, 2, end, duration); }

Tween Path(Transform& target, std::vector<glm::vec3> points, float duration, int resolution) {
    // The same transform goes in twice: as the raw pointer the track writes through and as the
    // handle that is checked before it does. The two must name the same object.
    return Start(std::make_unique<PathTrack>(&target, std::move(points), resolution), duration, &target);
}

}  // namespace Tweens

}  // namespace engine
