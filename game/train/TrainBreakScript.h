#pragma once
// The brake button and the reverse button: one class, told apart by
// isReverse. They act while the finger is down (press and release), not on a
// click. The run controller and the race opponent brake through Instance(),
// which is always the brake button.

#include <array>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "game/run/SpriteFace.h"

namespace kovalane {

class TrainBreakScript : public kv::Component, public kv::PointerHandler {
public:
    /// The scene's brake button (the one whose isReverse is false), never the
    /// reverse button; nullptr when the scene has none.
    static TrainBreakScript* Instance();
    static void SetInstance(TrainBreakScript* button);

    /// While set, letting go of a button does not release the player's brake.
    static bool waitForbreak;

    bool isReverse = false;
    /// The reverse button's face: 0 while in reverse, 1 while driving forward.
    std::array<SpriteFace, 2> ReverseButtons{};
    kv::Ref<kv::GameObject> reverseIndication;

    void UseBreak();
    void PostBreak();
    void UseAIBreak();
    void PostAIBreak();
    /// The end of a switch back to forward, half a second after it.
    void pickup();

    void OnPointerDown(const kv::PointerEventData&) override { UseBreak(); }
    void OnPointerUp(const kv::PointerEventData&) override { PostBreak(); }

protected:
    void OnStart() override;

private:
    void ShowFace(int index);
    void SetThrottleSlider(float value);
};

}  // namespace kovalane
