// The component side of sound. It owns at most one voice in the current
// audio system (made on the first Play, freed when the component goes) and
// a list of its one-shot voices. Ids are all it keeps: the system may be
// swapped by the engine, and then the old ids are dropped, not used.
// Settings are pushed lazily, once a frame, so game code may set pitch every
// step as the train speeds up without a device call each time.
// It never plays on an inactive object: a sound from a hidden panel would
// be a sound the player cannot explain.

#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kv {

AudioSystem* AudioSource::System() const {
    return &Audio::Current();
}

bool AudioSource::SameSystem() const {
    return systemSerial_ == Audio::Current().serial();
}

void AudioSource::ForgetStaleVoices() {
    if (SameSystem()) return;
    voice_ = {};
    oneShots_.clear();
    systemSerial_ = Audio::Current().serial();
}

float AudioSource::GainFor(float volumeScale) const {
    // A volume that is not a number is silence, not a blast.
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    return mute ? 0.0f : unit(volume) * unit(volumeScale);
}

void AudioSource::PushSettings() {
    AudioSystem& system = *System();
    system.SetVoiceGain(voice_, GainFor(1));
    system.SetVoicePitch(voice_, pitch);
    system.SetVoiceLoop(voice_, loop);
    for (const OneShot& shot : oneShots_) {
        system.SetVoiceGain(shot.voice, GainFor(shot.volumeScale));
        system.SetVoicePitch(shot.voice, pitch);
    }
    appliedVolume_ = volume;
    appliedPitch_ = pitch;
    appliedLoop_ = loop;
    appliedMute_ = mute;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogWarning("cannot play \"" + clip + "\": the source is not active");
        return;
    }
    ForgetStaleVoices();
    AudioSystem& system = *System();
    const ClipId id = system.FindClip(clip);
    if (!id) {
        if (warnedClip_ != clip) LogWarning("no clip named \"" + clip + "\"");
        warnedClip_ = clip;
        system.Stop(voice_);
        return;
    }
    if (!voice_) voice_ = system.CreateVoice();
    system.SetVoiceClip(voice_, id);
    PushSettings();
    system.Play(voice_);
}

void AudioSource::Stop() {
    ForgetStaleVoices();
    StopAll();
}

void AudioSource::StopAll() {
    AudioSystem& system = *System();
    system.Stop(voice_);
    for (const OneShot& shot : oneShots_) system.Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    ForgetStaleVoices();
    System()->Pause(voice_);
}

void AudioSource::UnPause() {
    if (!isActiveAndEnabled()) return;
    ForgetStaleVoices();
    System()->UnPause(voice_);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) {
        LogWarning("cannot play \"" + clipName + "\": the source is not active");
        return;
    }
    ForgetStaleVoices();
    AudioSystem& system = *System();
    const ClipId id = system.FindClip(clipName);
    if (!id) {
        if (warnedClip_ != clipName) LogWarning("no clip named \"" + clipName + "\"");
        warnedClip_ = clipName;
        return;
    }
    // Forget the ones the system has already freed, so the list stays short.
    std::erase_if(oneShots_,
                  [&](const OneShot& s) { return !system.GetVoiceState(s.voice).exists; });
    const VoiceId shot = system.PlayOneShot(id, GainFor(volumeScale), pitch);
    if (shot) oneShots_.push_back({shot, volumeScale});
}

bool AudioSource::isPlaying() const {
    return SameSystem() && voice_ && Audio::Current().IsPlaying(voice_);
}

std::vector<VoiceId> AudioSource::oneShots() const {
    std::vector<VoiceId> live;
    if (!SameSystem()) return live;
    for (const OneShot& shot : oneShots_)
        if (Audio::Current().GetVoiceState(shot.voice).exists) live.push_back(shot.voice);
    return live;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    ForgetStaleVoices();
    StopAll();
}

void AudioSource::OnDestroy() {
    if (SameSystem()) {
        StopAll();
        System()->DestroyVoice(voice_);
    }
    voice_ = {};
}

void AudioSource::LateStep() {
    if (!voice_ && oneShots_.empty()) return;
    ForgetStaleVoices();
    if (volume != appliedVolume_ || pitch != appliedPitch_ || loop != appliedLoop_ ||
        mute != appliedMute_)
        PushSettings();
}

KV_REGISTER_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
    t.Method("PlayOneShot", &AudioSource::PlayOneShot);
    t.Method("isPlaying", &AudioSource::IsPlayingByName);
}

}  // namespace kv
