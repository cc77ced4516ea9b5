// The train's sounds following its motion; see TrainSoundFeel.h.

#include "game/rewards/TrainSoundFeel.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/core/GlobalVariables.h"
#include "game/rewards/SoundController.h"
#include "game/train/TrainMovementScript.h"
#include "game/train/TrainSoundMixer.h"

namespace kovalane {

float TrainSoundFeel::LoopPitch(bool rolling, float speedFraction, float throttle) {
    const float f = std::clamp(speedFraction, 0.f, 1.2f);
    const float t = std::clamp(throttle, 0.f, 1.f);
    // The idle loop is made five times too high and played at 0.2.
    if (!rolling) return 0.2f * (1.f + 0.35f * t);
    return std::clamp(0.72f + 0.55f * f + 0.06f * t, 0.6f, 1.45f);
}

float TrainSoundFeel::LoopVolume(float throttle) {
    return 0.6f + 0.4f * std::clamp(throttle, 0.f, 1.f);
}

// Full from 45 up; at 9 it is 0.2, and below 6.75 the floor of 0.15 holds.
float TrainSoundFeel::BrakeVolume(float speed) {
    return std::clamp(speed / 45.f, 0.15f, 1.f);
}

float TrainSoundFeel::WindVolume(float speed) {
    return std::clamp((speed - 30.f) / 100.f, 0.f, 0.6f);
}

// Runs late in the frame and rewrites pitch and volume each time. Outside GamePlay the speed
// counts as 0, which silences the wind below.
void TrainSoundFeel::LateStep() {
    SoundController* board = GetComponent<SoundController>();
    TrainMovementScript* train = TrainMovementScript::Instance();
    const bool driving = train && GlobalVariables::mGameState == eGAME_STATE::GamePlay;
    const float speed = driving ? train->m_fTrainSpeed : 0.f;
    const float throttle = driving ? train->getSpeed() : 0.f;
    // Speeds are divided by this, so a missing train or an unset maximum falls back to 80 and
    // never to zero.
    const float top = train && train->_fMaxSpeedOfTrain > 0 ? train->_fMaxSpeedOfTrain : 80.f;
    if (board && driving) {
        if (kv::AudioSource* loop = board->_TrainSource.get()) {
            // The same source also plays the station crowd, so the clip is checked first and the
            // crowd keeps its own pitch and volume.
            const bool rolling = loop->clip == board->TrainSlow || loop->clip == board->TrainSpeed;
            const bool idle = loop->clip == board->Trainidle;
            if (rolling || idle) {
                loop->pitch = LoopPitch(rolling, speed / top, throttle);
                loop->volume = LoopVolume(throttle);
            }
        }
        if (kv::AudioSource* brake = board->_BreakSource.get()) brake->volume = BrakeVolume(speed);
    }
    // The wind: a loop of its own on the board's object, made on first need.
    kv::AudioSource* wind = wind_.get();
    // A driven train's mixer has wind of its own.
    const float windVolume = TrainSoundMixer::Driving() ? 0.f : WindVolume(speed);
    // Needs a board and an audible volume, so a slow run never creates the object. Keeping it in
    // wind_ means later frames reuse it.
    if (!wind && windVolume > 0 && board) {
        kv::GameObject* o = gameObject().world().CreateObject("Wind", &gameObject());
        wind = o->AddComponent<kv::AudioSource>();
        wind->clip = "wind";
        wind->loop = true;
        wind->playOnAwake = false;
        wind_ = wind;
    }
    if (!wind) return;
    wind->volume = windVolume;
    // From 0.85 at rest to 1.21 at 1.2 times top speed; at half speed it is 1.0.
    wind->pitch = 0.85f + 0.3f * std::clamp(speed / top, 0.f, 1.2f);
    // Checking isPlaying starts the loop only when it is silent, since calling Play every frame
    // could restart it.
    if (windVolume > 0 && !wind->isPlaying()) wind->Play();
    if (windVolume <= 0 && wind->isPlaying()) wind->Stop();
}

KV_REGISTER_COMPONENT(TrainSoundFeel) {}

}  // namespace kovalane
