/*
 * Turns a camera's transform and lens fields into view and projection matrices, then combines the
 * two to go from world to pixel and back. Space is left-handed and clip depth runs from -1 to 1,
 * which ScreenPointToRay relies on. The culling, draw order and clearing fields are only
 * registered here; no matrix depends on them.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace kv {

namespace {
[[maybe_unused]] const bool kCameraClearEnum = RegisterEnum<CameraClear>();
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    const Quat r = t.rotation();
    return glm::lookAtLH(eye, eye + Forward(r), Up(r));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    aspect = aspect > 0 ? aspect : 1.f;
    // Clip distances are pulled into order so that far stays beyond near: 0.3 with a far clip of
    // 0.1 becomes 0.3 to 0.3003.
    const float n = std::max(nearClip, 1e-4f);
    const float f = std::max(farClip, n * 1.001f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, n, f);
    }
    const float fov = std::clamp(fieldOfView, 1.f, 179.f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const {
    const float aspect = float(std::max(screenWidth, 1)) / float(std::max(screenHeight, 1));
    const Vec4 clip = ProjectionMatrix(aspect) * ViewMatrix() * Vec4(world, 1);
    const Vec3 local = transform().InverseTransformPoint(world);
    // Under perspective w is the depth in front of the eye, so a point level with the eye has no
    // pixel and gets 0, 0 instead of a division by zero.
    if (std::abs(clip.w) < 1e-8f) return Vec3(0, 0, local.z);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * float(screenWidth),
                (ndc.y * 0.5f + 0.5f) * float(screenHeight), local.z);
}

Ray Camera::ScreenPointToRay(const Vec2& pixel, int screenWidth, int screenHeight) const {
    const float w = float(std::max(screenWidth, 1)), h = float(std::max(screenHeight, 1));
    const Mat4 inv = glm::inverse(ProjectionMatrix(w / h) * ViewMatrix());
    const Vec2 ndc(pixel.x / w * 2 - 1, pixel.y / h * 2 - 1);
    // Depths -1 and 1 are the near and far planes. Under perspective the inverse leaves w other
    // than 1, so each point is divided by its own w before the subtraction.
    Vec4 nearPoint = inv * Vec4(ndc, -1, 1);
    Vec4 farPoint = inv * Vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

KV_REGISTER_COMPONENT(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClip", &Camera::nearClip);
    t.Field("farClip", &Camera::farClip);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("layerCullDistances", &Camera::layerCullDistances);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("depth", &Camera::depth);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace kv
