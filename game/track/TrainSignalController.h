#pragma once
// A timer-driven signal post: shown red, it turns green by itself after a
// while; its aspect is an indicator arm's angle.

#include <array>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class TrainSignalController : public kv::Component {
public:
    kv::Ref<kv::GameObject> mg_signalIndicator;  // its local x angle shows the aspect
    e_TRAIN_SIGNAL mCurrentSignal = e_TRAIN_SIGNAL::Red;
    float mf_Timer = 0;
    float mf_TargetTime = 100;
    bool mb_IsEnableUpdate = false;
    std::array<kv::Ref<kv::GameObject>, 2> SignalEffect{};  // 0 red glow, 1 green glow
    float f_AngelRed = 0;
    float f_AngleGreen = 90;
    float f_AngleYellow = 45;
    kv::Ref<kv::BoxCollider> _trainAlertExitCollider;
    // The colour-blind aid (shown only when the player turned it on): a shape
    // per shown aspect, 0 red (a bar), 1 green (a circle), 2 yellow (a chevron),
    // and an on-screen label naming it in words.
    std::array<kv::Ref<kv::GameObject>, 3> SignalShapes{};
    kv::Ref<kv::GameObject> SignalWords;

    void SetSignaltoRed();
    void SetSignaltoGreen();
    void disableEffect();

protected:
    void OnStart() override;
    void Step() override;
};

}  // namespace kovalane
