#pragma once
// The game's view of input: static calls that read the engine's current
// InputState, so any component can ask Input::Action("brake").held.

#include <string_view>

#include "engine/input/InputState.h"

namespace kv {

class Input {
public:
    /// The state the calls below read. The engine sets it; nullptr selects an
    /// internal empty state, so the calls are always safe.
    static void SetCurrent(InputState* state);
    static InputState& Current();

    static const std::vector<Touch>& touches() { return Current().touches(); }
    static int touchCount() { return Current().touchCount(); }
    static Vec2 pointerPosition() { return Current().pointerPosition(); }
    static bool pointerHeld() { return Current().pointerHeld(); }
    static bool pointerDown() { return Current().pointerDown(); }
    static bool pointerUp() { return Current().pointerUp(); }
    static Vec2 wheel() { return Current().wheel(); }

    static bool GetKey(Key key) { return Current().GetKey(key); }
    static bool GetKeyDown(Key key) { return Current().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return Current().GetKeyUp(key); }
    static ButtonState Action(std::string_view action) { return Current().Action(action); }
    static float Axis(std::string_view axis) { return Current().Axis(axis); }
};

}  // namespace kv
