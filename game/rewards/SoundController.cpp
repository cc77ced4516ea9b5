#include "game/rewards/SoundController.h"

#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "game/core/GlobalVariables.h"
#include "game/rewards/TrainSoundFeel.h"
#include "game/run/GamePlayManager.h"
#include "game/train/TrainSoundMixer.h"

namespace kovalane {
namespace {
kv::LazyInstance<SoundController> g_instance;

void Play(const kv::Ref<kv::AudioSource>& source) {
    if (kv::AudioSource* s = source.get()) s->Play();
}
void Stop(const kv::Ref<kv::AudioSource>& source) {
    if (kv::AudioSource* s = source.get()) s->Stop();
}
void PlayOnce(const kv::Ref<kv::AudioSource>& source, const std::string& clip) {
    if (kv::AudioSource* s = source.get()) s->PlayOneShot(clip);
}
}  // namespace

SoundController* SoundController::Instance() {
    return g_instance.Get();
}

void SoundController::OnCreate() {
    CheckForSoundEnable();
    PlayBG();
    // The train's loops follow its speed and throttle, and wind rises at speed.
    if (!GetComponent<TrainSoundFeel>()) gameObject().AddComponent<TrainSoundFeel>();
}

// Only a stored 1 mutes; any other value gives full volume. Being static, it works without a board
// in the scene.
void SoundController::CheckForSoundEnable() {
    const bool muted = kv::Prefs::GetInt(GlobalVariables::sSoundsString) == 1;
    kv::Audio::setMasterVolume(muted ? 0.f : 1.f);
}

// The new value must be stored first, because CheckForSoundEnable reads the key again: a stored 0
// becomes 1 and the volume drops to 0.
void SoundController::ChangeSoundState() {
    const bool muted = kv::Prefs::GetInt(GlobalVariables::sSoundsString) == 1;
    kv::Prefs::SetInt(GlobalVariables::sSoundsString, muted ? 0 : 1);
    CheckForSoundEnable();
}

void SoundController::PlayBG() {
    Play(_BGSource);
}
void SoundController::OnButtonClick() {
    PlayOnce(_ButtonSource, _ButtonClick);
}
void SoundController::OnButtonClick2() {
    PlayOnce(_ButtonSource2, _ButtonClick2);
}
// While a train is being driven its mixer holds the horn, so the horn lasts
// as long as the button and rings out after it; the fixed clip is for a
// scene without one.
void SoundController::StartHorn() {
    if (TrainSoundMixer* mixer = TrainSoundMixer::Driving())
        mixer->HornDown();
    else
        Play(_HornSource);
}
void SoundController::StopHorn() {
    if (TrainSoundMixer* mixer = TrainSoundMixer::Driving()) mixer->HornUp();
    Stop(_HornSource);
}
void SoundController::PlayStationChime() {
    if (TrainSoundMixer* mixer = TrainSoundMixer::Driving()) mixer->Chime();
}
void SoundController::TrainCrash() {
    Play(_TrainCrash);
    crashedAt_ = kv::Time::unscaledTime();
}

void SoundController::PlayBreakSound() {
    // A driven train's mixer squeals only under hard braking, not on every press.
    if (!TrainSoundMixer::Driving()) Play(_BreakSource);
    // Braking re-arms the slow and idle sounds for when the train picks up again.
    GamePlayManager::goingSlow = false;
    GamePlayManager::goingSpeed = true;
    GamePlayManager::crowdSnd = true;
}

void SoundController::StopBreakSound() {
    Stop(_BreakSource);
}

// Clip and pitch are both set on every call because the source keeps its last values: without the
// pitch, a slow run after idling would still play at 0.2.
void SoundController::PlayEngineLoop(const std::string& clip, float pitch) {
    kv::AudioSource* s = _TrainSource.get();
    if (!s) return;
    s->clip = clip;
    s->pitch = pitch;
    s->Play();
}

// While a train is driven its mixer makes the motor and the wheels from the
// speed itself: the fixed idle and running loops stay off, and the
// station's murmur on this source ends as the train moves off.
void SoundController::PlayRunningLoop(const std::string& clip, float pitch) {
    if (!TrainSoundMixer::Driving())
        PlayEngineLoop(clip, pitch);
    else if (kv::AudioSource* s = _TrainSource.get())
        s->Stop();
}

void SoundController::playTrainidle() {
    if (!TrainSoundMixer::Driving()) PlayEngineLoop(Trainidle, 0.2f);
}
void SoundController::playTrainCrowd() {
    PlayEngineLoop(TrainCrowd, 1.f);
}
void SoundController::TrainSlowSound() {
    PlayRunningLoop(TrainSlow, 1.f);
}
void SoundController::TrainFastSound() {
    PlayRunningLoop(TrainSpeed, 1.f);
}
// A race decided by a crash has its jingle start with the bang: under it,
// softly, or the two would add up past full scale.
void SoundController::PlayVerdict(const kv::Ref<kv::AudioSource>& source, const std::string& clip) {
    kv::AudioSource* s = source.get();
    if (!s) return;
    const bool underCrash = kv::Time::unscaledTime() - crashedAt_ < kCrashRings;
    s->PlayOneShot(clip, underCrash ? kJingleUnderCrash : 1.f);
}
void SoundController::PlayLevelFailed() {
    PlayVerdict(_LevelFailed, _LFClip);
}
void SoundController::PlayLevelComplete() {
    PlayVerdict(_LevelCompleted, _LCClip);
}

KV_REGISTER_COMPONENT(SoundController) {
    t.Field("_BGSource", &SoundController::_BGSource);
    t.Field("_ButtonSource", &SoundController::_ButtonSource);
    t.Field("_ButtonClick", &SoundController::_ButtonClick);
    t.Field("_ButtonSource2", &SoundController::_ButtonSource2);
    t.Field("_ButtonClick2", &SoundController::_ButtonClick2);
    t.Field("_HornSource", &SoundController::_HornSource);
    t.Field("_BreakSource", &SoundController::_BreakSource);
    t.Field("_TrainCrash", &SoundController::_TrainCrash);
    t.Field("_TrainSource", &SoundController::_TrainSource);
    t.Field("Trainidle", &SoundController::Trainidle);
    t.Field("TrainCrowd", &SoundController::TrainCrowd);
    t.Field("TrainSlow", &SoundController::TrainSlow);
    t.Field("TrainSpeed", &SoundController::TrainSpeed);
    t.Field("_LevelFailed", &SoundController::_LevelFailed);
    t.Field("_LFClip", &SoundController::_LFClip);
    t.Field("_LevelCompleted", &SoundController::_LevelCompleted);
    t.Field("_LCClip", &SoundController::_LCClip);
    t.StaticMethod("CheckForSoundEnable", &SoundController::CheckForSoundEnable);
    t.Method("ChangeSoundState", &SoundController::ChangeSoundState);
    t.Method("PlayBG", &SoundController::PlayBG);
    t.Method("OnButtonClick", &SoundController::OnButtonClick);
    t.Method("OnButtonClick2", &SoundController::OnButtonClick2);
    t.Method("StartHorn", &SoundController::StartHorn);
    t.Method("StopHorn", &SoundController::StopHorn);
    t.Method("PlayStationChime", &SoundController::PlayStationChime);
    t.Method("TrainCrash", &SoundController::TrainCrash);
    t.Method("PlayBreakSound", &SoundController::PlayBreakSound);
    t.Method("StopBreakSound", &SoundController::StopBreakSound);
    t.Method("playTrainidle", &SoundController::playTrainidle);
    t.Method("playTrainCrowd", &SoundController::playTrainCrowd);
    t.Method("TrainSlowSound", &SoundController::TrainSlowSound);
    t.Method("TrainFastSound", &SoundController::TrainFastSound);
    t.Method("PlayLevelFailed", &SoundController::PlayLevelFailed);
    t.Method("PlayLevelComplete", &SoundController::PlayLevelComplete);
}

}  // namespace kovalane
