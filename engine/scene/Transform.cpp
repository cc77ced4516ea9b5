#include "engine/scene/Transform.h"

#include <cmath>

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

namespace {
// 1/s, but 0 for a zero scale: an object shrunk to nothing (a hidden popup)
// has no inverse, and a NaN written into a child's local position would stay
// there long after the parent grew back.
float SafeInverse(float s) {
    return std::abs(s) < 1e-12f ? 0.f : 1.f / s;
}
Vec3 SafeInverse(const Vec3& s) {
    return Vec3(SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z));
}
}  // namespace

// Inverted one level at a time (undo the translation, the rotation, then the
// scale) instead of inverting the composed matrix, so a zero scale stays finite.
Mat4 Transform::worldToLocal() const {
    const Quat inv = glm::inverse(localRotation);
    Mat4 m = glm::mat4_cast(inv);
    const Vec3 invScale = SafeInverse(localScale);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) m[col][row] *= invScale[row];
    m[3] = Vec4(invScale * (inv * -localPosition), 1.f);
    if (Transform* p = parent()) return m * p->worldToLocal();
    return m;
}

Vec3 Transform::position() const {
    if (Transform* p = parent()) return p->TransformPoint(localPosition);
    return localPosition;
}

void Transform::setPosition(const Vec3& world) {
    if (Transform* p = parent())
        localPosition = p->InverseTransformPoint(world);
    else
        localPosition = world;
}

Quat Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * localRotation;
    return localRotation;
}

void Transform::setRotation(const Quat& world) {
    if (Transform* p = parent())
        localRotation = glm::normalize(glm::inverse(p->rotation()) * world);
    else
        localRotation = glm::normalize(world);
}

Vec3 Transform::lossyScale() const {
    if (Transform* p = parent()) return p->lossyScale() * localScale;
    return localScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
    return SafeInverse(localScale) * (glm::inverse(localRotation) * (inParent - localPosition));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    if (worldSpace)
        setPosition(position() + delta);
    else
        setPosition(position() + rotation() * delta);
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat q = QuatFromEuler(eulerDegrees);
    if (worldSpace)
        setRotation(q * rotation());
    else
        localRotation = glm::normalize(localRotation * q);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(LookRotation(dir, up));
}

}  // namespace kv
