#include "game/train/TrainSoundMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/train/TrainMovementScript.h"
#include "game/train/TrainWreck.h"

namespace kovalane {
namespace {

kv::Ref<TrainSoundMixer> g_driving;

// Moves `value` toward `target` by at most `rate` per second.
float Approach(float value, float target, float rate, double dt) {
    const float step = float(rate * dt);
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// One-pole smoothing with the given time constant.
float Smooth(float value, float target, double seconds, double dt) {
    if (seconds <= 0) return target;
    return value + (target - value) * float(1 - std::exp(-dt / seconds));
}

}  // namespace

// ---- the board -------------------------------------------------------------

TrainSoundBoard::TrainSoundBoard(kv::AudioSystem& system, TrainSoundLevels levels)
    : system_(system), levels_(levels) {
    joint_ = system.FindClip("joint");
    chime_ = system.FindClip("chime");
    const std::pair<Loop*, const char*> loops[] = {{&motor_, "motor"},
                                                   {&wind_, "wind"},
                                                   {&squeal_, "brake"},
                                                   {&horn_, "horn_hold"},
                                                   {&bell_, "crossing_bell"}};
    for (const auto& [loop, clip] : loops) {
        loop->voice = system.CreateVoice();
        system.SetVoiceClip(loop->voice, system.FindClip(clip));
        system.SetVoiceLoop(loop->voice, true);
        system.SetVoiceGain(loop->voice, 0);
    }
}

TrainSoundBoard::~TrainSoundBoard() {
    for (Loop* loop : {&motor_, &wind_, &squeal_, &horn_, &bell_})
        system_.DestroyVoice(loop->voice);
}

// A loop plays while it has any gain and stops when it has none, so a quiet
// layer costs the mixer nothing.
void TrainSoundBoard::SetLoop(Loop& loop, float gain, float pitch) {
    system_.SetVoiceGain(loop.voice, gain);
    system_.SetVoicePitch(loop.voice, pitch);
    const bool audible = gain > 1e-4f;
    if (audible && !loop.playing) system_.Play(loop.voice);
    if (!audible && loop.playing) system_.Stop(loop.voice);
    loop.playing = audible;
}

void TrainSoundBoard::HornDown() {
    hornHeld_ = true;
}
void TrainSoundBoard::HornUp() {
    hornHeld_ = false;
}

void TrainSoundBoard::Chime() {
    if (!chime_) return;
    system_.PlayOneShot(chime_, levels_.chime, 1);
    chimeLeft_ = system_.ClipDuration(chime_);
}

void TrainSoundBoard::RingBells(double seconds) {
    if (std::isfinite(seconds)) bellLeft_ = std::max(bellLeft_, seconds);
}

void TrainSoundBoard::Silence() {
    for (Loop* loop : {&motor_, &wind_, &squeal_, &horn_, &bell_}) SetLoop(*loop, 0, 1);
    motorGain_ = windGain_ = squealGain_ = squealTarget_ = 0;
    hornHeld_ = false;
    hornEnvelope_ = bellEnvelope_ = bellLeft_ = chimeLeft_ = 0;
    lastSpeed_ = -1;
    decel_ = 0;
    secondAxleIn_ = -1;
    clatterRate_ = 0;
    duckGain_ = 1;
}

void TrainSoundBoard::Step(const TrainSoundInput& in, double dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    dt = std::min(dt, 0.25);  // a long hitch must not jump every envelope to its end
    const float speed = std::isfinite(in.speed) ? std::max(0.f, in.speed) : 0.f;
    const float top = std::isfinite(in.topSpeed) && in.topSpeed > 1 ? in.topSpeed : 80.f;
    const float throttle = std::isfinite(in.throttle) ? std::clamp(in.throttle, 0.f, 1.f) : 0.f;
    const float n = std::clamp(speed / top, 0.f, 1.2f);

    // The warnings first: the running layers are ducked under them.
    hornEnvelope_ = hornHeld_ ? std::min(1.0, hornEnvelope_ + dt / kHornAttack)
                              : std::max(0.0, hornEnvelope_ - dt / kHornRelease);
    bellLeft_ = std::max(0.0, bellLeft_ - dt);
    bellEnvelope_ = bellLeft_ > 0 ? std::min(1.0, bellEnvelope_ + dt / 0.05)
                                  : std::max(0.0, bellEnvelope_ - dt / 0.3);
    chimeLeft_ = std::max(0.0, chimeLeft_ - dt);
    const double warning = std::max({hornEnvelope_, bellEnvelope_, chimeLeft_ > 0 ? 1.0 : 0.0});
    duckGain_ = float(1 - (1 - levels_.duck) * warning);
    SetLoop(horn_, float(levels_.horn * hornEnvelope_), 1);
    SetLoop(bell_, float(levels_.bell * bellEnvelope_), 1);

    // The motor: pitch with the speed and a little with the load, loudness
    // with both; it idles low and soft at rest.
    motorPitch_ = Smooth(motorPitch_, 0.5f + 0.85f * std::min(n, 1.f) + 0.2f * throttle, 0.2, dt);
    motorGain_ = Smooth(motorGain_, 0.35f + 0.35f * std::min(n, 1.f) + 0.3f * throttle, 0.2, dt);
    SetLoop(motor_, levels_.motor * motorGain_ * duckGain_, motorPitch_);

    // Wind: nothing below a third of top speed, then swelling with the square.
    const float w = std::clamp((n - 0.33f) / 0.67f, 0.f, 1.f);
    windGain_ = Smooth(windGain_, w * w, 0.3, dt);
    SetLoop(wind_, levels_.wind * windGain_ * duckGain_, 0.8f + 0.4f * std::min(n, 1.f));

    // Squeal: the brake held while the train sheds speed fast, and still moving.
    if (lastSpeed_ >= 0) decel_ = Smooth(decel_, float((lastSpeed_ - speed) / dt), 0.15, dt);
    lastSpeed_ = speed;
    squealTarget_ = in.braking && decel_ >= kHardBrakeDecel && speed > 3 ? 1.f : 0.f;
    squealGain_ = Approach(squealGain_, squealTarget_, squealTarget_ > 0 ? 12.f : 4.f, dt);
    SetLoop(squeal_, levels_.squeal * squealGain_ * duckGain_, 0.9f + 0.15f * std::min(n, 1.f));

    StepClatter(in, dt);
}

// Each joint passed gives two hits, one per axle of the leading bogie; the
// second follows by the time the train takes to run the axle spacing.
void TrainSoundBoard::StepClatter(const TrainSoundInput& in, double dt) {
    const double metresPerSecond = std::max(0.f, std::isfinite(in.speed) ? in.speed : 0.f) / 3.6;
    clatterRate_ = metresPerSecond > 0.5 ? 2 * metresPerSecond / kJointSpacing : 0;
    if (clatterRate_ == 0) {
        secondAxleIn_ = -1;
        return;
    }
    const float n = std::clamp(in.speed / std::max(1.f, in.topSpeed), 0.f, 1.2f);
    const float gain = levels_.clatter * (0.45f + 0.55f * std::min(n, 1.f)) * duckGain_;
    const float pitch = 0.9f + 0.2f * std::min(n, 1.f);
    if (secondAxleIn_ >= 0) {
        secondAxleIn_ -= dt;
        if (secondAxleIn_ < 0) system_.PlayOneShot(joint_, gain * 0.85f, pitch * 1.03f);
    }
    jointPhase_ += metresPerSecond * dt / kJointSpacing;
    if (jointPhase_ >= 1) {
        jointPhase_ -= std::floor(jointPhase_);
        system_.PlayOneShot(joint_, gain, pitch);
        secondAxleIn_ = kAxleSpacing / metresPerSecond;
    }
}

// ---- the component ---------------------------------------------------------

TrainSoundMixer* TrainSoundMixer::Driving() {
    return g_driving.get();
}

bool TrainSoundMixer::Driven(const TrainMovementScript* train) const {
    return train && train->isActiveAndEnabled() && !train->IsAITrain() &&
           GlobalVariables::mGameState == eGAME_STATE::GamePlay;
}

TrainSoundBoard* TrainSoundMixer::Board() {
    kv::AudioSystem& system = kv::Audio::Current();
    // The engine can swap audio systems: voices belong to the one that made them.
    if (!board_ || systemSerial_ != system.serial()) {
        board_.reset();
        board_ = std::make_unique<TrainSoundBoard>(system);
        systemSerial_ = system.serial();
    }
    return board_.get();
}

void TrainSoundMixer::Step() {
    const TrainMovementScript* train = GetComponent<TrainMovementScript>();
    if (!Driven(train)) {
        if (board_) board_->Silence();
        if (g_driving.get() == this) g_driving = nullptr;
        return;
    }
    g_driving = this;
    TrainSoundBoard* board = Board();
    // A wrecked train has no motor and no wheels on the rails: the crash
    // sounds alone. It still holds the sound, so the fixed loops stay off.
    if (TrainWreck::Of(train->gameObject())) {
        board->Silence();
        return;
    }
    if (const GamePlayManager* gm = GamePlayManager::Instance()) {
        // Entering a crossing's horn zone sets its bells ringing.
        if (gm->mb_HornEnabled && !wasInCrossingZone_) board->RingBells(crossingBellSeconds);
        wasInCrossingZone_ = gm->mb_HornEnabled;
    }
    TrainSoundInput in;
    in.speed = train->m_fTrainSpeed;
    in.topSpeed = train->_fMaxSpeedOfTrain;
    in.throttle = train->getSpeed();
    in.braking = train->ISBreak;
    board->Step(in, kv::Time::deltaTime());
}

void TrainSoundMixer::HornDown() {
    Board()->HornDown();
}
void TrainSoundMixer::HornUp() {
    if (board_) board_->HornUp();
}
void TrainSoundMixer::Chime() {
    Board()->Chime();
}
void TrainSoundMixer::RingBells(double seconds) {
    Board()->RingBells(seconds);
}

void TrainSoundMixer::OnDisable() {
    if (board_) board_->Silence();
    if (g_driving.get() == this) g_driving = nullptr;
}

void TrainSoundMixer::OnDestroy() {
    board_.reset();
    if (g_driving.get() == this) g_driving = nullptr;
}

KV_REGISTER_COMPONENT(TrainSoundMixer) {
    t.Field("crossingBellSeconds", &TrainSoundMixer::crossingBellSeconds);
    t.Method("HornDown", &TrainSoundMixer::HornDown);
    t.Method("HornUp", &TrainSoundMixer::HornUp);
    t.Method("Chime", &TrainSoundMixer::Chime);
}

}  // namespace kovalane
