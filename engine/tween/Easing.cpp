// The curves are closed-form so a tween's value depends only on its elapsed
// time, never on how the time was cut into frames.

#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/scene/Reflection.h"

namespace kv {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;  // about a 10 % overshoot
constexpr float kPunchPeriod = 0.3f;        // three and a bit wobbles per pass
}  // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Spring: {
            const float x = Clamp01(t);
            // A sine whose frequency rises as it goes, damped to nothing at the
            // end, on top of the straight line: it bounces past 1 and settles.
            return (std::sin(x * kPi * (0.2f + 2.5f * x * x * x)) * std::pow(1.f - x, 2.2f) + x) *
                   (1.f + 1.2f * (1.f - x));
        }
        case Ease::EaseOutExpo:
            // The plain curve stops a thousandth short of 1; land exactly.
            return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::EaseInOutSine:
            return -(std::cos(kPi * t) - 1.f) * 0.5f;
        case Ease::EaseOutBack: {
            const float u = t - 1.f;
            return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
        }
        case Ease::Punch:
            if (t <= 0.f || t >= 1.f) return 0.f;
            return std::exp2(-10.f * t) * std::sin(t * 2.f * kPi / kPunchPeriod);
    }
    return t;
}

const char* EaseName(Ease ease) {
    if (const EnumInfo* info = EnumSlot<Ease>::info) return info->NameOf(static_cast<int>(ease));
    return nullptr;
}

// Scene files name easings and loop kinds by these words (or by number).
[[maybe_unused]] static const bool kEaseRegistered = RegisterEnum<Ease>("TweenEase");
[[maybe_unused]] static const bool kLoopRegistered = RegisterEnum<LoopKind>("TweenLoop");
[[maybe_unused]] static const bool kSpaceRegistered = RegisterEnum<TweenSpace>();

}  // namespace kv
