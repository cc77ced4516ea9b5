#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/GameObject.h"

namespace kv {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
    Mat4 local = ComposeMatrix(localPosition, localRotation, localScale);
    if (Transform* p = parent()) return p->localToWorld() * local;
    return local;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    if (Transform* p = parent()) return p->TransformPoint(localPosition);
    return localPosition;
}

void Transform::setPosition(const Vec3& world) {
    if (Transform* p = parent()) localPosition = p->InverseTransformPoint(world);
    else localPosition = world;
}

Quat Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * localRotation;
    return localRotation;
}

void Transform::setRotation(const Quat& world) {
    if (Transform* p = parent()) localRotation = glm::normalize(glm::inverse(p->rotation()) * world);
    else localRotation = glm::normalize(world);
}

Vec3 Transform::lossyScale() const {
    if (Transform* p = parent()) return p->lossyScale() * localScale;
    return localScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.f));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    if (worldSpace) setPosition(position() + delta);
    else setPosition(position() + rotation() * delta);
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat q = QuatFromEuler(eulerDegrees);
    if (worldSpace) setRotation(q * rotation());
    else localRotation = glm::normalize(localRotation * q);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(LookRotation(dir, up));
}

}  // namespace kv
