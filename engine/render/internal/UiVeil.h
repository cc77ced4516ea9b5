#pragma once
// A pop-up dims the whole game behind it with one translucent rectangle over
// the window. Blended, that rectangle is a million more pixels to shade; yet
// what it does to everything under it is one affine map of the colour,
// x -> x * scale + offset, and such a map passes through "over" blending
// unchanged. So the renderer takes the rectangle out and gives the map to
// what lies under it instead: the 3D picture (in its shaders, the clear and
// the sky) and the interface commands drawn before the rectangle (in their
// colours). The picture is the same; the rectangle costs nothing.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"

namespace kv {

struct UiVeil {
    float scale = 1;
    Vec3 offset{0, 0, 0};

    bool IsNone() const { return scale == 1 && offset == Vec3(0); }
    Vec3 Apply(const Vec3& colour) const { return colour * scale + offset; }
    /// This veil, then `later` on top of it.
    UiVeil Then(const UiVeil& later) const;

    /// A plain unrotated rectangle, not clipped within the window, covering
    /// all of a width x height window, and not wholly clear.
    static bool IsVeil(const UiDrawCommand& command, int width, int height);
    /// Whether the list holds a veil at all (a quick look, nothing changed).
    static bool Any(const UiDrawList& list, int width, int height);
    /// Takes the veils out of `list`, maps the colours of what each one
    /// covered, and returns the map for what lies under the whole list.
    static UiVeil Fold(UiDrawList& list, int width, int height);
};

}  // namespace kv
