#pragma once
// Easing curves as plain functions of progress, shared by tweens and anyone
// who wants the same feel without a tween (a slider that eases to a value).

#include "engine/tween/TweenSettings.h"

namespace kv {

/// Eased progress for linear progress t in 0..1. Every curve starts at 0; all
/// but Punch end at 1 (Punch ends back at 0). Spring and EaseOutBack overshoot.
float EaseValue(Ease ease, float t);

/// The name a scene file uses for an easing ("EaseOutExpo"), or nullptr.
const char* EaseName(Ease ease);

}  // namespace kv
