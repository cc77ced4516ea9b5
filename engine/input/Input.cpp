// The static input calls forward to whichever state the engine made current.
// Before the engine sets one, and after it clears it, a private empty state
// answers, so no game code can read through a stale pointer.

#include "engine/input/Input.h"

namespace kv {
namespace {

InputState*& CurrentPointer() {
    static InputState* current = nullptr;
    return current;
}

InputState& DefaultState() {
    static InputState state;
    return state;
}

}  // namespace

void Input::SetCurrent(InputState* state) {
    CurrentPointer() = state;
}

InputState& Input::Current() {
    InputState* current = CurrentPointer();
    return current ? *current : DefaultState();
}

}  // namespace kv
