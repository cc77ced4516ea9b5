// Headless sound: the same voice rules as the device backends, played on a
// clock instead of a sound card, so scenario runs and tests can ask whether
// the horn is sounding or a jingle has finished. Positions advance only in
// Update, with the time the engine hands it: never the wall clock.

#include "engine/audio/internal/NullAudioSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {

VoiceId NullAudioSystem::CreateVoice() {
    return VoiceId{voices_.Insert(Voice{})};
}

void NullAudioSystem::DestroyVoice(VoiceId voice) {
    if (voices_.Remove(voice.handle)) std::erase(oneShots_, voice.handle);
}

void NullAudioSystem::SetVoiceClip(VoiceId voice, ClipId clip) {
    if (Voice* v = voices_.Get(voice.handle)) v->clip = clip;
}

void NullAudioSystem::SetVoiceGain(VoiceId voice, float gain) {
    if (Voice* v = voices_.Get(voice.handle)) v->gain = ClampGain(gain, v->gain);
}

void NullAudioSystem::SetVoicePitch(VoiceId voice, float pitch) {
    if (Voice* v = voices_.Get(voice.handle)) v->pitch = ClampPitch(pitch, v->pitch);
}

void NullAudioSystem::SetVoiceLoop(VoiceId voice, bool loop) {
    if (Voice* v = voices_.Get(voice.handle)) v->loop = loop;
}

void NullAudioSystem::Play(VoiceId voice) {
    Voice* v = voices_.Get(voice.handle);
    if (!v) return;
    v->position = 0;
    v->state = GetClip(v->clip) ? State::Playing : State::Stopped;
}

void NullAudioSystem::Stop(VoiceId voice) {
    if (Voice* v = voices_.Get(voice.handle)) {
        v->state = State::Stopped;
        v->position = 0;
    }
}

void NullAudioSystem::Pause(VoiceId voice) {
    Voice* v = voices_.Get(voice.handle);
    if (v && v->state == State::Playing) v->state = State::Paused;
}

void NullAudioSystem::UnPause(VoiceId voice) {
    Voice* v = voices_.Get(voice.handle);
    if (v && v->state == State::Paused) v->state = State::Playing;
}

bool NullAudioSystem::IsPlaying(VoiceId voice) const {
    const Voice* v = voices_.Get(voice.handle);
    return v && v->state == State::Playing;
}

VoiceId NullAudioSystem::PlayOneShot(ClipId clip, float gain, float pitch) {
    if (!GetClip(clip)) return {};
    Voice v;
    v.clip = clip;
    v.gain = ClampGain(gain, 1);
    v.pitch = ClampPitch(pitch, 1);
    v.oneShot = true;
    v.state = State::Playing;
    // Past the cap the oldest one-shot gives way: a burst of clicks must not
    // use up every voice the device has.
    if (oneShots_.size() >= kMaxOneShots) {
        voices_.Remove(oneShots_.front());
        oneShots_.pop_front();
    }
    const HandleId id = voices_.Insert(v);
    oneShots_.push_back(id);
    return VoiceId{id};
}

void NullAudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = ClampGain(volume, masterVolume_);
}

void NullAudioSystem::Update(double dt) {
    const bool advance = !pausedAll_ && dt > 0;
    std::vector<HandleId> finished;
    voices_.ForEach([&](HandleId id, Voice& v) {
        if (advance && v.state == State::Playing) {
            const double length = ClipDuration(v.clip);
            v.position += dt * v.pitch;
            if (length <= 0) {
                v.state = State::Stopped;
            } else if (v.position >= length) {
                if (v.loop && !v.oneShot) {
                    v.position = std::fmod(v.position, length);
                } else {
                    v.state = State::Stopped;
                    v.position = 0;
                }
            }
        }
        if (v.oneShot && v.state == State::Stopped) finished.push_back(id);
    });
    for (HandleId id : finished) {
        voices_.Remove(id);
        std::erase(oneShots_, id);
    }
}

VoiceState NullAudioSystem::GetVoiceState(VoiceId voice) const {
    const Voice* v = voices_.Get(voice.handle);
    if (!v) return {};
    VoiceState s;
    s.exists = true;
    s.clip = v->clip;
    s.gain = v->gain;
    s.pitch = v->pitch;
    s.loop = v->loop;
    s.playing = v->state == State::Playing;
    s.paused = v->state == State::Paused;
    s.oneShot = v->oneShot;
    return s;
}

double NullAudioSystem::PlayPosition(VoiceId voice) const {
    const Voice* v = voices_.Get(voice.handle);
    return v ? v->position : 0.0;
}

}  // namespace kv
