/*
 * Turns a stored event back into the InputState call for its kind. Those calls report to the
 * target's observer, so one attached during a replay hears the events again. BeginFrame events
 * must keep their place among the others, because held-back releases land there and are not events
 * themselves.
 */
#include "engine/input/internal/InputEvent.h"

#include "engine/input/InputState.h"

namespace kv {

void ApplyInputEvent(InputState& input, const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::BeginFrame:
            input.BeginFrame();
            break;
        case InputEvent::Kind::ReleaseAll:
            input.ReleaseAll();
            break;
        case InputEvent::Kind::Touch:
            // The phase is a plain int, so it is checked before the cast; 5, for example, is
            // dropped without reaching the state or its observer. The upper bound relies on
            // Cancelled being the highest TouchPhase.
            if (e.phase >= 0 && e.phase <= static_cast<int>(TouchPhase::Cancelled))
                input.InjectTouch(e.fingerId, static_cast<TouchPhase>(e.phase), e.position);
            break;
        case InputEvent::Kind::MouseButton:
            input.InjectMouseButton(e.down, e.position);
            break;
        case InputEvent::Kind::MouseMove:
            input.InjectMouseMove(e.position);
            break;
        case InputEvent::Kind::Key:
            input.InjectKey(e.key, e.down);
            break;
        case InputEvent::Kind::Action:
            input.InjectAction(e.name, e.down);
            break;
        case InputEvent::Kind::Axis:
            input.SetAxis(e.name, e.value);
            break;
    }
}

}  // namespace kv
