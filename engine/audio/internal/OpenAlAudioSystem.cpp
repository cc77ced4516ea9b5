// Sound through OpenAL Soft. Each voice is one AL source; clips are AL
// buffers uploaded once. The one decision to know: the engine keeps its own
// record of what each voice should be doing (held by PauseAll, paused by the
// game) next to the AL state, because AL alone cannot tell "paused when the
// game lost focus" from "paused by the game", and a play started while the
// game is in the background must wait for it to come back. Sounds are not
// placed in space: sources sit on the listener with no distance falloff, so
// the listener gain is the only global gain. It never throws: AL errors turn
// into empty ids and a warning.

#include "engine/audio/internal/OpenAlAudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include "engine/audio/internal/OpenAlDevice.h"
#include "engine/audio/internal/VoiceTable.h"
#include "engine/core/Log.h"

namespace kv {
namespace {

struct AlVoice {
    ALuint source = 0;
    ClipId clip;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool held = false;        // waiting for ResumeAll
    bool userPaused = false;  // by Pause, until UnPause
};

ALint SourceState(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// A fresh source that plays exactly what it is given: on the listener, at
// full gain, no falloff.
ALuint NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    return source;
}

#ifdef __linux__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

bool OpenAlAudioSystem::QuietenSoundLibraries() {
    // Without a sound card the libraries each say so at length on stderr,
    // before the one line of our own that the player needs. A player who set
    // OpenAL Soft's log level wants to read them, and keeps them.
    if (const char* level = std::getenv("ALSOFT_LOGLEVEL"); level && *level) return false;
    setenv("ALSOFT_LOGLEVEL", "0", 1);
#ifdef __linux__
    // ALSA's messages come from its own error printer, which OpenAL cannot turn
    // down. The library stays loaded: OpenAL Soft opens the same one and the
    // quiet printer must outlive this call. Where there is no ALSA there is
    // nothing to quieten.
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        using SetHandler = int (*)(ErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
    }
#endif
    return true;
}

struct OpenAlAudioSystem::Voices {
    audio_internal::VoiceTable<AlVoice> table;
};

std::unique_ptr<OpenAlAudioSystem> OpenAlAudioSystem::OpenDevice(std::string* why) {
    QuietenSoundLibraries();
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        if (why) *why = "the default OpenAL device did not open";
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context) {
        if (why) *why = "no OpenAL context on the default device";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioSystem>(new OpenAlAudioSystem(std::move(device)));
}

OpenAlAudioSystem::OpenAlAudioSystem(std::unique_ptr<Device> device)
    : device_(std::move(device)), voices_(std::make_unique<Voices>()) {
    Select();
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, masterVolume_);
}

OpenAlAudioSystem::~OpenAlAudioSystem() {
    Select();
    voices_->table.ForEach([](HandleId, AlVoice& v) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    });
    for (std::uint32_t buffer : AllClipData()) {
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
    }
}

void OpenAlAudioSystem::Select() const {
    if (alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

bool OpenAlAudioSystem::UploadClip(const AudioClip& clip, std::uint32_t* backendData) {
    Select();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return false;
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 ALsizei(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return false;
    }
    *backendData = buffer;
    return true;
}

VoiceId OpenAlAudioSystem::CreateVoice() {
    Select();
    AlVoice v;
    v.source = NewSource();
    if (!v.source) {
        Log::Warning("audio: no more OpenAL sources");
        return {};
    }
    return VoiceId{voices_->table.Insert(v)};
}

void OpenAlAudioSystem::DestroyVoice(VoiceId voice) {
    AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return;
    Select();
    alSourceStop(v->source);
    alDeleteSources(1, &v->source);
    voices_->table.Remove(voice.handle);
    std::erase(oneShots_, voice.handle);
}

void OpenAlAudioSystem::SetVoiceClip(VoiceId voice, ClipId clip) {
    if (AlVoice* v = voices_->table.Get(voice.handle)) v->clip = clip;
}

void OpenAlAudioSystem::SetVoiceGain(VoiceId voice, float gain) {
    AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return;
    Select();
    v->gain = ClampGain(gain, v->gain);
    alSourcef(v->source, AL_GAIN, v->gain);
}

void OpenAlAudioSystem::SetVoicePitch(VoiceId voice, float pitch) {
    AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return;
    Select();
    v->pitch = ClampPitch(pitch, v->pitch);
    alSourcef(v->source, AL_PITCH, v->pitch);
}

void OpenAlAudioSystem::SetVoiceLoop(VoiceId voice, bool loop) {
    AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return;
    Select();
    v->loop = loop;
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioSystem::Play(VoiceId voice) {
    AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return;
    Select();
    alSourceStop(v->source);
    v->held = false;
    v->userPaused = false;
    const StoredClip* clip = GetClip(v->clip);
    if (!clip) {
        alSourcei(v->source, AL_BUFFER, 0);
        return;
    }
    // A buffer may only change on a stopped source.
    alSourcei(v->source, AL_BUFFER, ALint(clip->backendData));
    alSourceRewind(v->source);
    if (pausedAll_)
        v->held = true;
    else
        alSourcePlay(v->source);
}

void OpenAlAudioSystem::Stop(VoiceId voice) {
    AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return;
    Select();
    alSourceStop(v->source);
    v->held = false;
    v->userPaused = false;
}

void OpenAlAudioSystem::Pause(VoiceId voice) {
    AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return;
    Select();
    if (v->held) {
        // Already silent (paused, or not yet started); it now waits for UnPause instead.
        v->held = false;
        v->userPaused = true;
    } else if (SourceState(v->source) == AL_PLAYING) {
        alSourcePause(v->source);
        v->userPaused = true;
    }
}

void OpenAlAudioSystem::UnPause(VoiceId voice) {
    AlVoice* v = voices_->table.Get(voice.handle);
    if (!v || !v->userPaused) return;
    Select();
    v->userPaused = false;
    if (pausedAll_)
        v->held = true;
    else
        alSourcePlay(v->source);  // carries on from a pause, starts one never begun
}

bool OpenAlAudioSystem::IsPlaying(VoiceId voice) const {
    const AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return false;
    if (v->held) return true;
    Select();
    return SourceState(v->source) == AL_PLAYING;
}

VoiceId OpenAlAudioSystem::PlayOneShot(ClipId clip, float gain, float pitch) {
    const StoredClip* stored = GetClip(clip);
    if (!stored) return {};
    Select();
    if (oneShots_.size() >= kMaxOneShots) DestroyVoice(VoiceId{oneShots_.front()});
    AlVoice v;
    v.source = NewSource();
    if (!v.source) {
        Log::Warning("audio: no more OpenAL sources");
        return {};
    }
    v.clip = clip;
    v.gain = ClampGain(gain, 1);
    v.pitch = ClampPitch(pitch, 1);
    v.oneShot = true;
    alSourcef(v.source, AL_GAIN, v.gain);
    alSourcef(v.source, AL_PITCH, v.pitch);
    alSourcei(v.source, AL_BUFFER, ALint(stored->backendData));
    if (pausedAll_)
        v.held = true;
    else
        alSourcePlay(v.source);
    const HandleId id = voices_->table.Insert(v);
    oneShots_.push_back(id);
    return VoiceId{id};
}

void OpenAlAudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = ClampGain(volume, masterVolume_);
    Select();
    alListenerf(AL_GAIN, masterVolume_);
}

void OpenAlAudioSystem::PauseAll() {
    if (pausedAll_) return;
    pausedAll_ = true;
    Select();
    voices_->table.ForEach([](HandleId, AlVoice& v) {
        if (SourceState(v.source) == AL_PLAYING) {
            alSourcePause(v.source);
            v.held = true;
        }
    });
}

void OpenAlAudioSystem::ResumeAll() {
    if (!pausedAll_) return;
    pausedAll_ = false;
    Select();
    voices_->table.ForEach([](HandleId, AlVoice& v) {
        if (v.held) {
            v.held = false;
            alSourcePlay(v.source);
        }
    });
}

void OpenAlAudioSystem::Update(double) {
    Select();
    std::vector<HandleId> finished;
    for (HandleId id : oneShots_) {
        const AlVoice* v = voices_->table.Get(id);
        if (v && !v->held && !v->userPaused && SourceState(v->source) == AL_STOPPED)
            finished.push_back(id);
    }
    for (HandleId id : finished) DestroyVoice(VoiceId{id});
}

VoiceState OpenAlAudioSystem::GetVoiceState(VoiceId voice) const {
    const AlVoice* v = voices_->table.Get(voice.handle);
    if (!v) return {};
    VoiceState s;
    s.exists = true;
    s.clip = v->clip;
    s.gain = v->gain;
    s.pitch = v->pitch;
    s.loop = v->loop;
    s.playing = IsPlaying(voice);
    s.paused = v->userPaused;
    s.oneShot = v->oneShot;
    return s;
}

std::size_t OpenAlAudioSystem::VoiceCount() const {
    return voices_->table.Count();
}

}  // namespace kv
