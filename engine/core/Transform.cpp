// Transform math and reparenting.
#include "engine/core/Transform.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Bit for bit, so a value that only changes the sign of a zero still counts as a change.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

glm::vec3 Transform::LocalEulerAngles() const { return Math::QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { StoreLocalRotation(Math::EulerToQuat(degrees)); }

void Transform::StoreLocalPosition(const glm::vec3& value) {
    if (SameBits(value, localPosition)) return;
    localPosition = value;
    DropWorldValues();
}

void Transform::StoreLocalRotation(const glm::quat& value) {
    if (SameBits(value, localRotation)) return;
    localRotation = value;
    DropWorldValues();
}

void Transform::SetLocalScale(const glm::vec3& value) {
    if (SameBits(value, localScale)) return;
    localScale = value;
    DropWorldValues();
}

void Transform::DropWorldValues() {
    if (!kept) return;
    kept = 0;
    for (const auto& child : GetGameObject().Children()) child->GetTransform().DropWorldValues();
}

Transform* Transform::Parent() const { return parentTransform; }

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (!(kept & WORLD_MATRIX)) {
        Transform* parent = Parent();
        // Asking the parent fills its matrix as well, so a value kept here implies one kept above;
        // DropWorldValues stops at the first transform with nothing kept and relies on that.
        worldMatrix = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        kept |= WORLD_MATRIX;
    }
    return worldMatrix;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    if (!(kept & WORLD_INVERSE)) {
        worldInverse = glm::inverse(LocalToWorldMatrix());
        kept |= WORLD_INVERSE;
    }
    return worldInverse;
}

// Uses the parent's matrix, as this transform's own rotation and scale do not move its origin:
// local (1, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 gives (12, 0, 0).
glm::vec3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

glm::quat Transform::Rotation() const {
    if (!(kept & WORLD_ROTATION)) {
        Transform* parent = Parent();
        // Normalizing at each level keeps rounding errors from adding up down a deep hierarchy.
        worldRotation = parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
        kept |= WORLD_ROTATION;
    }
    return worldRotation;
}

glm::vec3 Transform::EulerAngles() const { return Math::QuatToEuler(Rotation()); }

// Multiplies scales axis by axis and ignores rotation, so for a rotated child of a non-uniformly
// scaled parent it only approximates the scaling in the world matrix.
glm::vec3 Transform::LossyScale() const {
    if (!(kept & WORLD_SCALE)) {
        Transform* parent = Parent();
        lossyScale = parent ? parent->LossyScale() * localScale : localScale;
        kept |= WORLD_SCALE;
    }
    return lossyScale;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* parent = Parent();
    // Goes through the virtual setter, so a subclass that overrides SetLocalPosition also sees
    // world-space moves.
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left: a parent yaw
    // of 90 degrees and a wanted yaw of 120 store a local 30.
    StoreLocalRotation(glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Math::EulerToQuat(degrees)); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - Position();
    // A target at this position gives no direction to normalize, so the rotation stays as it was.
    if (glm::length(dir) < Math::EPSILON) return;
    dir = glm::normalize(dir);
    // Within about 0.8 degrees of worldUp, either way, the cross product below nearly vanishes, so
    // +z stands in as up; with the default up this covers looking straight up or down.
    glm::vec3 up = glm::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    SetRotation(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    StoreLocalRotation(glm::normalize(localRotation * Math::EulerToQuat(eulerDegrees)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

// Counts children marked destroyed but not yet freed, which GetChild can also return and Find
// skips.
int Transform::ChildCount() const { return static_cast<int>(GetGameObject().Children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& kids = GetGameObject().Children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return &kids[static_cast<size_t>(index)]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // Each path segment is matched against direct children only. When one child called "a" has no
    // "b", the loop goes on to the next "a", so duplicate names do not hide a match.
    for (const auto& child : GetGameObject().Children()) {
        if (child->IsDestroyed() || child->name != head) continue;
        if (slash == std::string_view::npos) return &child->GetTransform();
        if (Transform* found = child->GetTransform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    GameObject* target = newParent ? &newParent->GetGameObject() : nullptr;
    if (target == self.parent) return;
    // The walk starts at the target itself, so parenting an object to itself is refused too; a
    // cycle would make this walk endless.
    for (GameObject* o = target; o; o = o->parent) {
        if (o == &self) {
            Log::Error("SetParent: '{0}' cannot become a child of its own descendant", self.name);
            return;
        }
    }
    // Read before the move, while the old parent still defines them.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    bool wasActive = self.ActiveInHierarchy();

    auto& from = self.parent ? self.parent->children : self.scene->roots;
    std::unique_ptr<GameObject> owned;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == &self) {
            // Ownership rests in owned between the two lists, so erasing the emptied entry does
            // not delete the object.
            owned = std::move(*it);
            from.erase(it);
            break;
        }
    }
    if (!owned) return;
    Scene* scene = target ? target->scene : self.scene;
    self.SetParentObject(target);
    (target ? target->children : scene->roots).push_back(std::move(owned));
    self.SetSceneRecursive(scene);
    self.RefreshActiveInHierarchy();
    // The setters below skip values whose bits are unchanged and do not run at all without
    // worldPositionStays, so they cannot be relied on to do this.
    DropWorldValues();  // now worked out from the new parent

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->LossyScale() : glm::vec3(1.0f);
        glm::vec3 scale;
        // A world scale of 6 under a parent scale of 2 stores 3; a parent axis of 0 cannot be
        // divided out, so that axis becomes 0.
        for (int i = 0; i < 3; ++i) scale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
        SetLocalScale(scale);
    }
    bool isActive = self.ActiveInHierarchy();
    // Activation is passed on only when the move flipped the effective state, as when an active
    // object lands under an inactive parent.
    if (self.live && wasActive != isActive && !self.IsDestroyed()) self.PropagateActivation(isActive);
}

void Transform::Serialize(Fields& fields) {
    glm::vec3 euler = LocalEulerAngles();
    glm::vec3 position = localPosition;
    glm::vec3 scale = localScale;
    fields.Field("position", position);
    fields.Field("rotation", euler);
    fields.Field("scale", scale);
    // Reading goes through the setters so that outdated world values are dropped.
    if (fields.IsReading()) {
        SetLocalPosition(position);
        SetLocalEulerAngles(euler);
        SetLocalScale(scale);
    }
}

}  // namespace engine
