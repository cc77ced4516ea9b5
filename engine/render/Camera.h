#pragma once
// A camera in the scene: where the world is seen from. The renderer draws
// every enabled camera each frame, lowest depth first; the first one clears
// the screen as its clear mode says, later ones draw over it.

#include <array>

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kv {

KV_ENUM(CameraClear, Sky = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3);

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    /// Objects of layer i farther than layerCullDistances[i] are not drawn; 0 = the far clip.
    std::array<float, 32> layerCullDistances{};
    int cullingMask = -1;  // bit i set: layer i is drawn
    float depth = 0;
    CameraClear clearFlags = CameraClear::Sky;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};

    Mat4 ViewMatrix() const;
    /// GL clip space; aspect = width / height.
    Mat4 ProjectionMatrix(float aspect) const;
    /// Pixel position (origin bottom left) and the distance along the view axis.
    Vec3 WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
    /// The ray through a pixel (origin bottom left), starting on the near plane.
    Ray ScreenPointToRay(const Vec2& pixel, int screenWidth, int screenHeight) const;
};

}  // namespace kv
