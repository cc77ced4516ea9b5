#pragma once
// One thing fed into an InputState, as it was fed: the seam a recording listens
// at and a replay feeds back through the very same Inject calls.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace kv {

struct InputEvent {
    enum class Kind : int {
        BeginFrame,
        ReleaseAll,
        Touch,
        MouseButton,
        MouseMove,
        Key,
        Action,
        Axis
    };
    InputEvent() = default;
    explicit InputEvent(Kind k) : kind(k) {}
    Kind kind = Kind::BeginFrame;
    int fingerId = 0;        // Touch
    int phase = 0;           // Touch: a TouchPhase value
    Vec2 position{0, 0};     // Touch, MouseButton, MouseMove
    Key key = Key::Unknown;  // Key
    bool down = false;       // MouseButton, Key, Action
    std::string name;        // Action, Axis
    float value = 0;         // Axis
};

/// Told every event an InputState is fed, before it takes effect.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnInput(const InputEvent& event) = 0;
};

/// Feeds one event to `input` through the call that produced it.
void ApplyInputEvent(InputState& input, const InputEvent& event);

}  // namespace kv
