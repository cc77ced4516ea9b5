#pragma once
// A 2D affine map (rotation, scale and translation; shear only through
// nested non-uniform scales), the interface's frame from element space to
// window pixels.

#include <cmath>

#include "engine/core/Math.h"

namespace kv::ui_internal {

struct Affine2 {
    Vec2 x{1, 0};  // image of the local x axis
    Vec2 y{0, 1};  // image of the local y axis
    Vec2 t{0, 0};  // image of the origin

    Vec2 Point(Vec2 p) const { return x * p.x + y * p.y + t; }
    Vec2 Vector(Vec2 v) const { return x * v.x + y * v.y; }

    Affine2 operator*(const Affine2& b) const {
        return Affine2{Vector(b.x), Vector(b.y), Point(b.t)};
    }

    static Affine2 Translation(Vec2 d) { return Affine2{{1, 0}, {0, 1}, d}; }
    static Affine2 Scaling(Vec2 s) { return Affine2{{s.x, 0}, {0, s.y}, {0, 0}}; }
    static Affine2 Rotation(float degrees) {
        const float r = glm::radians(degrees);
        const float c = std::cos(r), s = std::sin(r);
        return Affine2{{c, s}, {-s, c}, {0, 0}};
    }

    /// False for a degenerate map (an element scaled to nothing).
    bool Inverse(Affine2* out) const {
        const float det = x.x * y.y - y.x * x.y;
        if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return false;
        const float inv = 1.0f / det;
        out->x = Vec2(y.y * inv, -x.y * inv);
        out->y = Vec2(-y.x * inv, x.x * inv);
        out->t = -(out->x * t.x + out->y * t.y);
        return true;
    }
};

}  // namespace kv::ui_internal
