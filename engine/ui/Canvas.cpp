#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Reflection.h"
#include "engine/ui/internal/EnabledIds.h"

namespace kv {
namespace {
ui_internal::EnabledIds& Enabled() {
    static ui_internal::EnabledIds list;
    return list;
}
}  // namespace

float Canvas::ScaleFactor(int windowWidth, int windowHeight) const {
    if (!scaleWithScreen || windowWidth <= 0 || windowHeight <= 0) return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? Clamp01(matchWidthOrHeight) : 0.5f;
    const float byWidth = std::log2(float(windowWidth) / kReferenceWidth);
    const float byHeight = std::log2(float(windowHeight) / kReferenceHeight);
    return std::exp2(Lerp(byWidth, byHeight, match));
}

const std::vector<HandleId>& Canvas::EnabledCanvases() {
    return Enabled().ids();
}

void Canvas::OnEnable() {
    Enabled().Add(id());
}

void Canvas::OnDisable() {
    Enabled().Remove(id());
}

KV_REGISTER_COMPONENT(Canvas) {
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleWithScreen", &Canvas::scaleWithScreen);
    t.Field("commandTarget", &Canvas::commandTarget);
}

}  // namespace kv
