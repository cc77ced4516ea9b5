#pragma once
// Position, rotation and scale of an object relative to its parent. Every
// object has exactly one, created with it. World values are derived from the
// parent chain when asked.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kv {

class Transform : public Component {
public:
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Transform* parent() const;

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
    void setLocalEulerAngles(const Vec3& degrees) { localRotation = QuatFromEuler(degrees); }
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(QuatFromEuler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return Forward(rotation()); }
    Vec3 right() const { return Right(rotation()); }
    Vec3 up() const { return Up(rotation()); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));
};

}  // namespace kv
