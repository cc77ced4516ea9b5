#pragma once
// What the player hears of their own train while driving: the motor, the
// wheels over the rail joints, the wind, the brake squeal, the horn, the
// crossing bells and the station chime, mixed together.
//
// TrainSoundBoard is the mix itself, fed once a frame with the speed, the
// throttle and the brake; it talks to an audio system's voices directly, so
// it can be heard (and rendered in tests) without a scene. TrainSoundMixer
// is the component on a train that feeds it from the train's movement.
//
// The mix rules:
// - Every layer's loudest level is in TrainSoundLevels, chosen so that the
//   layers' clip peaks added together stay under full scale: nothing clips
//   even when everything sounds at once. The master volume (the mute) is the
//   only gain over all of it.
// - While the horn, the bells or the chime sound, the running sounds are
//   ducked, so the warnings stand out.

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace kovalane {

class TrainMovementScript;

struct TrainSoundInput {
    float speed = 0;       // the speedometer's reading, km/h
    float topSpeed = 80;   // the train's top speed on the same scale
    float throttle = 0;    // 0..1
    bool braking = false;  // the brake is held
};

/// Each layer's gain at its loudest. The sum of gain x clip peak over the
/// running layers, and over the ducked running layers plus the warnings,
/// stays under 1.
struct TrainSoundLevels {
    float motor = 0.43f;
    float clatter = 0.35f;
    float wind = 0.25f;
    float squeal = 0.33f;
    float horn = 0.5f;
    float bell = 0.2f;
    float chime = 0.2f;
    /// What the running layers keep of their gain under a warning.
    float duck = 0.3f;
};

class TrainSoundBoard {
public:
    /// Decelerating by at least this (km/h per second) with the brake held squeals.
    static constexpr float kHardBrakeDecel = 6.0f;
    /// Metres between rail joints, and between the two axles of a bogie.
    static constexpr float kJointSpacing = 18.0f;
    static constexpr float kAxleSpacing = 2.5f;
    static constexpr double kHornAttack = 0.04;   // s
    static constexpr double kHornRelease = 0.35;  // s: the tail after the button comes up

    explicit TrainSoundBoard(kv::AudioSystem& system, TrainSoundLevels levels = {});
    ~TrainSoundBoard();
    TrainSoundBoard(const TrainSoundBoard&) = delete;
    TrainSoundBoard& operator=(const TrainSoundBoard&) = delete;

    /// Once a frame. dt of 0 (a paused game) holds every level as it is.
    void Step(const TrainSoundInput& in, double dt);
    void HornDown();
    void HornUp();
    /// The station announcement's chime, once.
    void Chime();
    /// Rings the crossing bells for this long (again from now if ringing).
    void RingBells(double seconds);
    /// Stops everything at once (the train is not being driven).
    void Silence();

    kv::AudioSystem& system() const { return system_; }
    float motorPitch() const { return motorPitch_; }
    float motorGain() const { return motorGain_; }
    /// Wheel hits a second at the current speed (two per joint).
    double clatterRate() const { return clatterRate_; }
    bool squealing() const { return squealTarget_ > 0; }
    float hornLevel() const { return float(hornEnvelope_); }
    /// 1 with no warning sounding, down to levels.duck under one.
    float duckGain() const { return duckGain_; }

private:
    struct Loop {
        kv::VoiceId voice;
        bool playing = false;
    };
    void SetLoop(Loop& loop, float gain, float pitch);
    void StepClatter(const TrainSoundInput& in, double dt);

    kv::AudioSystem& system_;
    TrainSoundLevels levels_;
    kv::ClipId joint_, chime_;
    Loop motor_, wind_, squeal_, horn_, bell_;

    float motorPitch_ = 0.5f, motorGain_ = 0, windGain_ = 0, duckGain_ = 1;
    float squealTarget_ = 0, squealGain_ = 0;
    float lastSpeed_ = -1, decel_ = 0;
    bool hornHeld_ = false;
    double hornEnvelope_ = 0;
    double bellLeft_ = 0, bellEnvelope_ = 0;
    double chimeLeft_ = 0;
    double jointPhase_ = 0, secondAxleIn_ = -1, clatterRate_ = 0;
};

class TrainSoundMixer : public kv::Component {
public:
    /// The mixer of the train being driven (the last one that sounded), or nullptr.
    static TrainSoundMixer* Driving();

    /// How long the bells ring once the train is near a crossing, s.
    float crossingBellSeconds = 6.0f;

    void HornDown();
    void HornUp();
    void Chime();
    void RingBells(double seconds);
    /// Null until the train is first driven.
    TrainSoundBoard* board() const { return board_.get(); }

protected:
    void Step() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TrainSoundBoard* Board();
    bool Driven(const TrainMovementScript* train) const;

    std::unique_ptr<TrainSoundBoard> board_;
    std::uint64_t systemSerial_ = 0;
    bool wasInCrossingZone_ = false;
};

}  // namespace kovalane
