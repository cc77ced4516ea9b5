#pragma once
// A finger (or the mouse acting as one) as the interface receives it from the
// input module: which finger, what it did, and where, in window pixels with
// the origin at the bottom left.

#include "engine/core/Math.h"

namespace kv {

enum class PointerPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct PointerEvent {
    int id = 0;  // the input module's finger id (the mouse is one finger too)
    PointerPhase phase = PointerPhase::Began;
    Vec2 position{0, 0};  // window pixels, bottom-left origin
};

}  // namespace kv
