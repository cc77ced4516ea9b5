#pragma once
// The scene's sound board: one operation per game sound and the player's
// mute switch. Every part of the game that makes a sound goes through
// Instance(), so a scene without a board is simply silent.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class SoundController : public kv::Component {
public:
    /// The board of the loaded scene, or nullptr; searched again after a load.
    static SoundController* Instance();

    kv::Ref<kv::AudioSource> _BGSource;
    kv::Ref<kv::AudioSource> _ButtonSource;
    std::string _ButtonClick = "click";
    kv::Ref<kv::AudioSource> _ButtonSource2;
    std::string _ButtonClick2 = "click2";
    kv::Ref<kv::AudioSource> _HornSource;
    kv::Ref<kv::AudioSource> _BreakSource;
    kv::Ref<kv::AudioSource> _TrainCrash;  // may be absent
    kv::Ref<kv::AudioSource> _TrainSource;
    std::string Trainidle = "engine_idle";
    std::string TrainCrowd = "crowd";
    std::string TrainSlow = "run_slow";
    std::string TrainSpeed = "run_fast";
    kv::Ref<kv::AudioSource> _LevelFailed;
    std::string _LFClip = "jingle_failed";
    kv::Ref<kv::AudioSource> _LevelCompleted;
    std::string _LCClip = "jingle_complete";

    /// Master volume 0 when the mute key holds 1, else full.
    static void CheckForSoundEnable();
    /// Flips the stored mute switch and applies it.
    void ChangeSoundState();
    void PlayBG();
    void OnButtonClick();
    void OnButtonClick2();
    void StartHorn();
    void StopHorn();
    /// The station announcement's chime, from the driven train.
    void PlayStationChime();
    void TrainCrash();
    void PlayBreakSound();
    void StopBreakSound();
    void playTrainidle();
    void playTrainCrowd();
    void TrainSlowSound();
    void TrainFastSound();
    void PlayLevelFailed();
    void PlayLevelComplete();

    /// Seconds after a crash in which a verdict jingle plays softly, under
    /// the crash still ringing, so the two together never clip.
    static constexpr double kCrashRings = 2.8;
    static constexpr float kJingleUnderCrash = 0.4f;

protected:
    void OnCreate() override;

private:
    void PlayEngineLoop(const std::string& clip, float pitch);
    void PlayRunningLoop(const std::string& clip, float pitch);
    void PlayVerdict(const kv::Ref<kv::AudioSource>& source, const std::string& clip);
    double crashedAt_ = -1e9;  // unscaled time of the last crash sound
};

}  // namespace kovalane
