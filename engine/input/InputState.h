#pragma once
// What the player is doing this frame: touches, the pointer, keys, game
// actions and controller axes. The SDL front end and the scenario runner feed
// it through the same Inject calls; game code reads it through Input.
//
// Positions are window pixels with the origin at the bottom left.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/KeyMap.h"

namespace kv {

KV_ENUM(TouchPhase, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // movement since the previous frame
};

/// Held, went down this frame, went up this frame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

class InputState {
public:
    /// The finger id the mouse uses; the window numbers touch-screen fingers from 1.
    /// Ids are never negative: those belong to the scenario runner's scripted fingers.
    static constexpr int kMouseFingerId = 0;

    InputState();

    /// Starts a frame: ended and cancelled touches go, began and moved ones become
    /// stationary, and this-frame key edges are cleared. A press and release that
    /// arrived within one frame shows as a press in that frame and the release in
    /// the next, so a quick tap is never lost.
    void BeginFrame();
    /// Forgets everything held (focus loss: no key may stay stuck down).
    void ReleaseAll();

    // Injection (SDL layer, scenario runner, tests). Began of an id already down
    // is read as a move; a move or end of an unknown id is ignored.
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
    void InjectMouseButton(bool down, Vec2 position);
    void InjectMouseMove(Vec2 position);
    void InjectKey(Key key, bool down);
    /// Mouse wheel notches: y > 0 away from the player (up), x > 0 to the right.
    /// Notches add up over the frame; anything not finite is dropped.
    void InjectWheel(Vec2 notches);
    /// Holds or releases an action directly (controller buttons, scenario steps).
    void InjectAction(std::string_view action, bool down);
    /// A controller axis such as "throttle" or "brake", 0..1 (sticks -1..1).
    void SetAxis(std::string_view axis, float value);

    // Touches and the pointer.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;
    /// The first finger down (the mouse counts as one); else the last place it was seen.
    Vec2 pointerPosition() const;
    bool pointerHeld() const;
    bool pointerDown() const;  // the first finger touched down this frame
    bool pointerUp() const;    // the first finger lifted this frame
    /// The wheel notches of this frame (0, 0 when the wheel stood still); they
    /// act where pointerPosition() is.
    Vec2 wheel() const { return wheel_; }

    // Keys and actions.
    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    ButtonState Action(std::string_view action) const;
    float Axis(std::string_view axis) const;

    /// Who hears every event fed in from now on (a recording); nullptr = nobody.
    /// Events the state derives itself (a held-back release landing) are not told.
    void SetObserver(InputObserver* observer) { observer_ = observer; }
    InputObserver* observer() const { return observer_; }

    KeyMap& keyMap() { return keyMap_; }
    const KeyMap& keyMap() const { return keyMap_; }

private:
    struct PendingTouch {
        int fingerId;
        TouchPhase phase;
        Vec2 position;
    };
    static int Index(Key key) {
        const int i = static_cast<int>(key);
        return (i > 0 && i < static_cast<int>(Key::Count)) ? i : 0;
    }
    Touch* FindMutable(int fingerId);
    void Report(const InputEvent& event);
    void InjectTouchUnreported(int fingerId, TouchPhase phase, Vec2 position);
    void SetButton(ButtonState& state, bool& releasePending, bool down);

    std::vector<Touch> touches_;
    std::vector<Vec2> frameStart_;           // where each touch was at the start of the frame
    std::vector<PendingTouch> pendingEnds_;  // held back to the next frame, in order
    int firstFinger_ = 0;
    bool hasFirstFinger_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    Vec2 lastPointer_{0, 0};
    Vec2 wheel_{0, 0};

    std::array<ButtonState, static_cast<int>(Key::Count)> keys_{};
    std::array<bool, static_cast<int>(Key::Count)> keyReleasePending_{};
    struct InjectedAction {
        ButtonState state;
        bool releasePending = false;
    };
    std::map<std::string, InjectedAction, std::less<>> actions_;
    std::map<std::string, float, std::less<>> axes_;
    KeyMap keyMap_;
    InputObserver* observer_ = nullptr;
};

}  // namespace kv
