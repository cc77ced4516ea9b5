// Input state: one frame's touches, keys, actions and axes.
//
// The one decision to know: nothing the player does is lost between frames.
// A tap or key press that starts and ends inside one frame is shown as a press
// in that frame and the release in the next, so game code polling "went down"
// or "held" always sees it. Everything arrives through Inject calls, from the
// SDL layer and the scenario runner alike, so a scripted run reads exactly like
// a played one. This file never talks to SDL or reads the clock.

#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/input/internal/InputEvent.h"

namespace kv {

InputState::InputState() : keyMap_(KeyMap::Defaults()) {}

Touch* InputState::FindMutable(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::Report(const InputEvent& event) {
    if (observer_) observer_->OnInput(event);
}

void InputState::BeginFrame() {
    Report(InputEvent{InputEvent::Kind::BeginFrame});
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    frameStart_.clear();
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0, 0);
        frameStart_.push_back(t.position);
    }
    pointerDown_ = false;
    pointerUp_ = false;
    wheel_ = Vec2(0, 0);

    // Events held back from last frame land now, in their order.
    std::vector<PendingTouch> pending;
    pending.swap(pendingEnds_);
    for (const PendingTouch& p : pending) InjectTouchUnreported(p.fingerId, p.phase, p.position);

    for (std::size_t i = 0; i < keys_.size(); ++i) {
        ButtonState& k = keys_[i];
        k.down = false;
        k.up = false;
        if (keyReleasePending_[i]) {
            keyReleasePending_[i] = false;
            k.held = false;
            k.up = true;
        }
    }
    for (auto& [name, a] : actions_) {
        a.state.down = false;
        a.state.up = false;
        if (a.releasePending) {
            a.releasePending = false;
            a.state.held = false;
            a.state.up = true;
        }
    }
}

void InputState::ReleaseAll() {
    Report(InputEvent{InputEvent::Kind::ReleaseAll});
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i].held) keys_[i].up = true;
        keys_[i].held = false;
        keyReleasePending_[i] = false;
    }
    for (auto& [name, a] : actions_) {
        if (a.state.held) a.state.up = true;
        a.state.held = false;
        a.releasePending = false;
    }
    for (auto& [name, value] : axes_) value = 0;
    wheel_ = Vec2(0, 0);
    pendingEnds_.clear();
    for (Touch& t : touches_)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Cancelled;
    if (hasFirstFinger_) pointerUp_ = true;
    hasFirstFinger_ = false;
}

void InputState::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    InputEvent e{InputEvent::Kind::Touch};
    e.fingerId = fingerId;
    e.phase = static_cast<int>(phase);
    e.position = position;
    Report(e);
    InjectTouchUnreported(fingerId, phase, position);
}

void InputState::InjectTouchUnreported(int fingerId, TouchPhase phase, Vec2 position) {
    // A finger with something held back waits in line behind it, so its events
    // keep their order (a quick second tap must not land on the finished first).
    for (const PendingTouch& p : pendingEnds_)
        if (p.fingerId == fingerId) {
            pendingEnds_.push_back(PendingTouch{fingerId, phase, position});
            return;
        }
    Touch* t = FindMutable(fingerId);
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (!t) {
        if (phase != TouchPhase::Began) return;  // never saw it go down
        touches_.push_back(Touch{fingerId, TouchPhase::Began, position, Vec2(0, 0)});
        frameStart_.push_back(position);
        if (!hasFirstFinger_) {
            hasFirstFinger_ = true;
            firstFinger_ = fingerId;
            pointerDown_ = true;
            lastPointer_ = position;
        }
        return;
    }
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) {
        // Lifted this frame and down again: the new touch starts next frame.
        if (phase == TouchPhase::Began)
            pendingEnds_.push_back(PendingTouch{fingerId, phase, position});
        return;
    }
    const std::size_t index = static_cast<std::size_t>(t - touches_.data());
    if (ending && t->phase == TouchPhase::Began) {
        // Down and up inside one frame: let this frame show the press.
        t->position = position;
        t->deltaPosition = position - frameStart_[index];
        pendingEnds_.push_back(PendingTouch{fingerId, phase, position});
        return;
    }
    t->position = position;
    t->deltaPosition = position - frameStart_[index];
    if (ending) {
        t->phase = phase;
    } else if (t->phase == TouchPhase::Stationary) {
        t->phase = TouchPhase::Moved;
    }
    if (hasFirstFinger_ && firstFinger_ == fingerId) {
        lastPointer_ = position;
        if (ending) {
            // The pointer stays with this finger until every finger has lifted,
            // so a second finger never turns into a click of its own.
            pointerUp_ = true;
            hasFirstFinger_ = false;
        }
    }
}

void InputState::InjectMouseButton(bool down, Vec2 position) {
    InputEvent e{InputEvent::Kind::MouseButton};
    e.down = down;
    e.position = position;
    Report(e);
    InjectTouchUnreported(kMouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, position);
}

void InputState::InjectMouseMove(Vec2 position) {
    InputEvent e{InputEvent::Kind::MouseMove};
    e.position = position;
    Report(e);
    if (FindTouch(kMouseFingerId)) {
        InjectTouchUnreported(kMouseFingerId, TouchPhase::Moved, position);
    } else if (!hasFirstFinger_) {
        lastPointer_ = position;  // hovering
    }
}

void InputState::InjectWheel(Vec2 notches) {
    // One broken event must not leave the list scrolled to infinity.
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    wheel_ += notches;
}

void InputState::SetButton(ButtonState& state, bool& releasePending, bool down) {
    if (down) {
        releasePending = false;
        if (!state.held) {
            state.held = true;
            state.down = true;
        }
        return;
    }
    if (!state.held || releasePending) return;
    if (state.down) {
        releasePending = true;  // pressed this very frame: release next frame
    } else {
        state.held = false;
        state.up = true;
    }
}

void InputState::InjectKey(Key key, bool down) {
    InputEvent e{InputEvent::Kind::Key};
    e.key = key;
    e.down = down;
    Report(e);
    const int i = Index(key);
    if (i == 0) return;
    bool pending = keyReleasePending_[i];
    SetButton(keys_[i], pending, down);
    keyReleasePending_[i] = pending;
}

void InputState::InjectAction(std::string_view action, bool down) {
    InputEvent e{InputEvent::Kind::Action};
    e.name = std::string(action);
    e.down = down;
    Report(e);
    auto it = actions_.find(action);
    if (it == actions_.end()) it = actions_.emplace(std::string(action), InjectedAction{}).first;
    SetButton(it->second.state, it->second.releasePending, down);
}

void InputState::SetAxis(std::string_view axis, float value) {
    InputEvent e{InputEvent::Kind::Axis};
    e.name = std::string(axis);
    e.value = value;
    Report(e);
    auto it = axes_.find(axis);
    if (it == axes_.end()) {
        axes_.emplace(std::string(axis), value);
    } else {
        it->second = value;
    }
}

Vec2 InputState::pointerPosition() const {
    if (hasFirstFinger_)
        if (const Touch* t = FindTouch(firstFinger_)) return t->position;
    return lastPointer_;
}

bool InputState::pointerHeld() const {
    return hasFirstFinger_;
}
bool InputState::pointerDown() const {
    return pointerDown_;
}
bool InputState::pointerUp() const {
    return pointerUp_;
}

ButtonState InputState::Action(std::string_view action) const {
    ButtonState out;
    bool anyUp = false;
    for (Key key : keyMap_.KeysFor(action)) {
        const ButtonState& k = keys_[Index(key)];
        out.held |= k.held;
        out.down |= k.down;
        anyUp |= k.up;
    }
    if (auto it = actions_.find(action); it != actions_.end()) {
        out.held |= it->second.state.held;
        out.down |= it->second.state.down;
        anyUp |= it->second.state.up;
    }
    // One source letting go while another still holds is not a release.
    out.up = anyUp && !out.held;
    return out;
}

float InputState::Axis(std::string_view axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0.f : it->second;
}

}  // namespace kv
