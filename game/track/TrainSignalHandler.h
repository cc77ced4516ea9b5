#pragma once
// One signal block: the aspect, its two lamps and glows, and the three volumes
// (alert before the signal, exit past it, clearing on the other train's path).

#include <array>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class TrainSignalHandler : public kv::Component {
public:
    e_TRAIN_SIGNAL mCurrentSignal = e_TRAIN_SIGNAL::Red;
    std::array<kv::Ref<kv::GameObject>, 2> SignalEffect{};  // 0 red glow, 1 green glow
    kv::Ref<kv::GameObject> mg_signalRed;  // its first child, if any, swings away on clearing
    kv::Ref<kv::GameObject> mg_signalGreen;
    kv::Ref<kv::BoxCollider> _trainAlertEntryCollider;
    kv::Ref<kv::BoxCollider> _trainAlertExitCollider;
    kv::Ref<kv::BoxCollider> AISignalCollider;
    float multiplayerSignalTime = 5;  // race signals: seconds a red signal holds
    // The colour-blind aid (shown only when the player turned it on): a shape per
    // aspect on its lamp, 0 red (a bar), 1 green (a circle), and an on-screen
    // label that names the aspect in words.
    std::array<kv::Ref<kv::GameObject>, 2> SignalShapes{};
    kv::Ref<kv::GameObject> SignalWords;

    void SetSignalToRed();
    void SetSignalToGreen();
    void OnTrainPassedToGreenSignal();
    void _AITrainSignalReset();
    kv::Routine ieRequestToSignalEffectOff(float offTime);

protected:
    void OnStart() override;

private:
    void SetGlows(bool red, bool green);
    void SetLamps(bool red, bool green);
    void RefreshShapes();
};

}  // namespace kovalane
