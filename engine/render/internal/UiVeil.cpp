/*
 * Replaces window-wide tinted rectangles with one affine colour map: Fold walks the draw list from
 * last command to first, lets IsVeil pick the rectangles, chains their maps with Then, recolours
 * the commands beneath and returns the accumulated map.
 */
#include "engine/render/internal/UiVeil.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawList.h"

namespace kv {

UiVeil UiVeil::Then(const UiVeil& later) const {
    // later(this(x)) = (x * s1 + o1) * s2 + o2
    return UiVeil{scale * later.scale, offset * later.scale + later.offset};
}

bool UiVeil::IsVeil(const UiDrawCommand& c, int width, int height) {
    if (c.kind != UiDrawCommand::Kind::Shape || c.shape != UiShape::Rectangle) return false;
    if (c.fillAmount < 1 || std::fmod(c.rotationDegrees, 360.f) != 0) return false;
    // Written as a negation so that a NaN alpha is rejected too; an alpha above 1 would make
    // Fold's scale, 1 - a, negative.
    if (!(c.color.a > 0) || c.color.a > 1) return false;
    if (!std::isfinite(c.color.r) || !std::isfinite(c.color.g) || !std::isfinite(c.color.b))
        return false;
    auto covers = [&](const Vec4& r) {
        return r.x <= 0 && r.y <= 0 && r.x + r.z >= float(width) && r.y + r.w >= float(height);
    };
    // A clip width of zero or less means unclipped, as in UiTessellator::AppendCommand.
    if (c.clip.z > 0 && !covers(c.clip)) return false;
    return covers(c.rect);
}

bool UiVeil::Any(const UiDrawList& list, int width, int height) {
    return std::any_of(list.commands.begin(), list.commands.end(),
                       [&](const UiDrawCommand& c) { return IsVeil(c, width, height); });
}

UiVeil UiVeil::Fold(UiDrawList& list, int width, int height) {
    // From the top down: each command gets every veil drawn after it.
    UiVeil above;
    std::vector<UiDrawCommand>& commands = list.commands;
    std::vector<bool> veil(commands.size(), false);
    for (std::size_t i = commands.size(); i-- > 0;) {
        UiDrawCommand& c = commands[i];
        if (IsVeil(c, width, height)) {
            veil[i] = true;
            const float a = c.color.a;
            // This veil is drawn before those already in above, so its map applies first: black at
            // alpha 0.5 under white at 0.5 gives scale 0.25, offset 0.5.
            above = UiVeil{1 - a, Vec3(c.color) * a}.Then(above);
        } else if (!above.IsNone()) {
            c.color = Vec4(above.Apply(Vec3(c.color)), c.color.a);
        }
    }
    // Closes the gaps in place, keeping the drawing order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (veil[i]) continue;
        if (kept != i)
            commands[kept] = std::move(commands[i]);  // a string moved onto itself is lost
        ++kept;
    }
    commands.resize(kept);
    return above;
}

}  // namespace kv
