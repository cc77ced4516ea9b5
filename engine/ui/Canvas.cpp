#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Reflection.h"

namespace kv {
namespace {
std::vector<HandleId>& Enabled() {
    static std::vector<HandleId> list;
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
    return Enabled();
}

void Canvas::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), id()) == list.end()) list.push_back(id());
}

void Canvas::OnDisable() {
    std::erase(Enabled(), id());
}

KV_REGISTER_COMPONENT(Canvas) {
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleWithScreen", &Canvas::scaleWithScreen);
    t.Field("commandTarget", &Canvas::commandTarget);
}

}  // namespace kv
