#pragma once
// What the sound board's loops sound like as the train moves: the rolling
// loops' pitch (and with it the rail clatter's rhythm) follows the speed, the
// engine grows louder and higher under throttle, the brake squeals loud only
// when braking at speed, and wind rises past 30. It only shapes the board's
// own sources (which loop plays stays the run's choice) and its own wind
// loop; the stored mute is the master volume, so it silences all of this.

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TrainSoundFeel : public kv::Component {
public:
    /// Pitch of the train's loop: the rolling loops by speed (a fraction of
    /// the train's top speed), the idle chug by throttle (0..1).
    static float LoopPitch(bool rolling, float speedFraction, float throttle);
    /// Loudness of the train's loop under throttle.
    static float LoopVolume(float throttle);
    /// The brake's squeal: quiet at a crawl, full at speed.
    static float BrakeVolume(float speed);
    /// Wind from 30 on, up to 0.6 at 90 and past it.
    static float WindVolume(float speed);

protected:
    void LateStep() override;

private:
    kv::Ref<kv::AudioSource> wind_;
};

}  // namespace kovalane
