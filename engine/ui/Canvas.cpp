/*
 * Computes a canvas's window scale and keeps the shared list of enabled canvases up to date from
 * the enable and disable hooks.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Reflection.h"
#include "engine/ui/internal/EnabledIds.h"

namespace kv {
float Canvas::ScaleFactor(int windowWidth, int windowHeight) const {
    // Keeps zero and negative sizes away from the logarithms below.
    if (!scaleWithScreen || windowWidth <= 0 || windowHeight <= 0) return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? Clamp01(matchWidthOrHeight) : 0.5f;
    const float byWidth = std::log2(float(windowWidth) / kReferenceWidth);
    const float byHeight = std::log2(float(windowHeight) / kReferenceHeight);
    // Blends exponents, not factors: 2560x800 at match 0.5 gives exponents 1 and 0, so the scale
    // is 2^0.5, about 1.41.
    return std::exp2(Lerp(byWidth, byHeight, match));
}

const std::vector<HandleId>& Canvas::EnabledCanvases() {
    return ui_internal::EnabledIds::Of<Canvas>().ids();
}

void Canvas::OnEnable() {
    ui_internal::EnabledIds::Of<Canvas>().Add(id());
}

void Canvas::OnDisable() {
    ui_internal::EnabledIds::Of<Canvas>().Remove(id());
}

KV_REGISTER_COMPONENT(Canvas) {
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleWithScreen", &Canvas::scaleWithScreen);
    t.Field("commandTarget", &Canvas::commandTarget);
}

}  // namespace kv
