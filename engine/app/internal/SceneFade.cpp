#include "engine/app/internal/SceneFade.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDrawList.h"

namespace kv {

void SceneFade::Update(long long switches, bool building, double now) {
    const double dt = seen_ ? std::clamp(now - last_, 0.0, 0.1) : 0.0;
    last_ = now;
    if (!seen_) {
        seen_ = true;
        switches_ = switches;
        return;
    }
    if (switches != switches_) {
        switches_ = switches;
        darkness_ = std::max(darkness_, kSwitchDarkness);
        return;  // the new scene's first picture is the darkest
    }
    if (building) {
        darkness_ = std::min(1.0f, darkness_ + static_cast<float>(dt / kOutSeconds));
    } else if (darkness_ > 0) {
        // A build that ended without a switch (it failed) clears the same way.
        darkness_ = std::max(0.0f, darkness_ - static_cast<float>(dt / kInSeconds));
    }
}

void SceneFade::Hold(float progress) {
    darkness_ = std::max(darkness_, std::min(progress, 1.0f));
}

bool PlainLoadFadeOut::Hold(SceneManager& scenes, double seconds) {
    if (!scenes.PlainLoadWaiting()) {
        elapsed_ = 0;
        return false;
    }
    elapsed_ += std::max(0.0, seconds);
    if (elapsed_ < kSeconds) return true;
    elapsed_ = 0;
    scenes.PerformPendingLoad();
    return false;
}

void SceneFade::Draw(UiDrawList& list, int width, int height) const {
    if (darkness_ <= 0) return;
    UiDrawCommand veil;
    veil.shape = UiShape::Rectangle;
    veil.rect = Vec4(0, 0, static_cast<float>(width), static_cast<float>(height));
    // Eased, so the last of the black leaves softly.
    const float d = darkness_;
    veil.color = Vec4(0, 0, 0, d * d * (3 - 2 * d));
    list.commands.push_back(veil);
}

}  // namespace kv
