// Transform: an object's placement relative to its parent. The hierarchy itself is owned
// by GameObject; the transform only computes with it. World values (matrix, its inverse,
// rotation, lossy scale) are kept once worked out, until this transform or one above it moves
// or the object is re-parented.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    glm::vec3 LocalEulerAngles() const;
    virtual void SetLocalPosition(const glm::vec3& value) { StoreLocalPosition(value); }
    void SetLocalRotation(const glm::quat& value) { StoreLocalRotation(glm::normalize(value)); }
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalScale(const glm::vec3& value);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;  // local +z in world space
    glm::vec3 Right() const;    // local +x
    glm::vec3 Up() const;       // local +y
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Rotate(const glm::vec3& eulerDegrees);  // about local axes

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    Transform* Parent() const;
    // Moves the object under newParent (null: a root of its scene). With worldPositionStays
    // the world placement is kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // Depth-first search of the descendants by object name; "a/b" walks a path.
    Transform* Find(std::string_view path) const;

    void Serialize(Fields& fields) override;

protected:
    // Every change of a local value goes through these, which drop the world values kept here
    // and below when the value really changed.
    void StoreLocalPosition(const glm::vec3& value);
    void StoreLocalRotation(const glm::quat& value);

private:
    friend class GameObject;

    enum : uint8_t { WORLD_MATRIX = 1, WORLD_INVERSE = 2, WORLD_ROTATION = 4, WORLD_SCALE = 8 };
    // Forgets the world values here and below. Each value is worked out from the parent's, so
    // a transform that keeps none has none kept below it either, and the walk stops there.
    void DropWorldValues();

    mutable uint8_t kept = 0;  // which world values below are up to date; read with every change
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // The parent object's transform, kept by GameObject with its parent, so a write reads no
    // more than this transform.
    Transform* parentTransform = nullptr;

    mutable glm::mat4 worldMatrix{1.0f};
    mutable glm::mat4 worldInverse{1.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale{1.0f};
};

}  // namespace engine
