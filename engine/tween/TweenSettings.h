#pragma once
// The plain description a tween is made from. Every field has a sensible
// default, so `{.duration = 0.5, .ease = Ease::Linear}` is a whole tween.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/EnumTable.h"
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"

namespace kv {

/// Easing curves. The numeric values are what scene files may store.
KV_ENUM(Ease, Linear = 0, Spring = 1,
        EaseOutExpo = 2,  // the default: fast start, gentle landing
        EaseInOutSine = 3,
        EaseOutBack = 4,  // overshoots a little, then settles
        Punch = 5,        // shakes around the start and comes back to it
);

/// What happens when a pass ends.
KV_ENUM(LoopKind,
        None = 0,      // one pass, then the tween completes
        Loop = 1,      // jump back to the start and go again
        PingPong = 2,  // run back to the start, then out again
);

/// Which coordinates a move, a rotation or a path works in. Scale is always local.
KV_ENUM(TweenSpace, World = 0, Local = 1);

/// Which of x, y and z a move, scale or rotation touches; the others are left
/// alone, so two tweens on different axes of one object do not fight.
enum class Axes : std::uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };

inline bool HasAxis(Axes set, int axis) {
    return (static_cast<int>(set) >> axis) & 1;
}

struct TweenSettings {
    double duration = 1.0;  // seconds of one pass; 0 jumps to the end at the next step
    double delay = 0.0;     // seconds before the first pass, counted on the same clock
    Ease ease = Ease::EaseOutExpo;
    LoopKind loop = LoopKind::None;
    /// Loop: passes to play; PingPong: round trips (out and back); 0 = endless.
    int loopCount = 0;
    /// Runs on unscaled time, so it moves while the game is paused.
    bool ignoreTimeScale = false;
    TweenSpace space = TweenSpace::World;
    Axes axes = Axes::All;
    /// Stop-by-name finds tweens by this; empty is allowed.
    std::string name{};

    /// Called once, after the step in which the tween finished (never when it is
    /// stopped, or when its object is gone): a registered method on a component...
    HandleId onCompleteTarget{};
    std::string onCompleteMethod{};
    /// ...and/or a plain function.
    std::function<void()> onComplete{};

    // Moves and paths only.
    bool orientToPath = false;  // face the direction of travel
    float lookAhead = 0.05f;    // how far ahead on a path to look, as a fraction of its length
    float lookTime = 0.f;    // how slowly it turns: about 2/3 of the turn per lookTime; 0 = at once
    bool smoothPath = true;  // a path curves through its points, else straight segments

    /// Sets the completion call to `method` on `target`.
    TweenSettings& CallOnComplete(const Component* target, std::string method);
};

}  // namespace kv
