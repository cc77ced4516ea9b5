#pragma once
// The sound device behind one narrow interface: clips go in once, voices
// (one playing sound each) are made from them and referred to by id. The
// backends are OpenAL on a real device, OpenAL rendering into memory
// (tests), and a null one that only keeps the state (headless runs).
//
// Every call takes ids that may be stale or empty; those calls do nothing
// and queries answer "not playing", so a component never has to check first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"

namespace kv {

struct ClipId {
    HandleId handle;
    explicit operator bool() const { return bool(handle); }
    friend bool operator==(const ClipId&, const ClipId&) = default;
};

struct VoiceId {
    HandleId handle;
    explicit operator bool() const { return bool(handle); }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

/// What a voice is doing, for tests and the debug overlay.
struct VoiceState {
    bool exists = false;
    ClipId clip;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;  // as IsPlaying
    bool paused = false;   // by Pause (not by PauseAll)
    bool oneShot = false;
};

enum class AudioBackend {
    Device,    // the default sound device; without one, the null backend and one log line
    Loopback,  // renders into memory on request; nullptr from Create when unsupported
    Null,      // keeps state, plays nothing
};

class AudioSystem {
public:
    static constexpr std::size_t kMaxOneShots = 24;

    AudioSystem();
    virtual ~AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// See AudioBackend. Never throws; only Loopback can give nullptr.
    static std::unique_ptr<AudioSystem> Create(AudioBackend backend);

    virtual const char* BackendName() const = 0;
    /// Distinguishes systems, so a voice id kept by a component is never used on
    /// a system it does not belong to (the engine can swap systems).
    std::uint64_t serial() const { return serial_; }

    // Clips: uploaded once, looked up by name. A second clip with a name
    // already present replaces it for later plays.
    ClipId AddClip(const AudioClip& clip);
    ClipId FindClip(std::string_view name) const;
    /// Length in seconds at pitch 1, 0 for an unknown id.
    double ClipDuration(ClipId clip) const;
    std::size_t ClipCount() const { return clips_.size(); }

    // Voices. A new voice is stopped, gain 1, pitch 1, no loop, no clip.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Takes effect at the next Play.
    virtual void SetVoiceClip(VoiceId voice, ClipId clip) = 0;
    /// Gain is clamped to [0, 1], pitch to [0.01, 10]; values that are not
    /// numbers are ignored.
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    virtual void SetVoicePitch(VoiceId voice, float pitch) = 0;
    virtual void SetVoiceLoop(VoiceId voice, bool loop) = 0;
    /// From the start, whatever the voice was doing. Without a clip it stays stopped.
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Holds a playing voice where it is; UnPause carries on from there.
    virtual void Pause(VoiceId voice) = 0;
    virtual void UnPause(VoiceId voice) = 0;
    /// Playing, or held only by PauseAll (it will carry on at ResumeAll).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// A voice of its own that plays the clip once and frees itself when done.
    /// Several may overlap, up to kMaxOneShots; past that the oldest is cut.
    /// Returns an empty id when nothing can play.
    virtual VoiceId PlayOneShot(ClipId clip, float gain, float pitch) = 0;

    /// The listener gain: the only global gain. Clamped to [0, 1].
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    /// Holds every playing voice (the game lost focus); plays started while
    /// held wait too. ResumeAll lets them all carry on.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual bool IsPausedAll() const = 0;

    /// Once a frame with the unscaled frame time: frees finished one-shots;
    /// the null backend advances its play positions by it.
    virtual void Update(double unscaledDeltaTime) = 0;

    virtual VoiceState GetVoiceState(VoiceId voice) const = 0;
    /// Live voices, one-shots included.
    virtual std::size_t VoiceCount() const = 0;

protected:
    struct StoredClip {
        std::string name;
        double duration = 0;
        std::uint32_t backendData = 0;  // the backend's buffer name, if it has one
    };
    /// Called by AddClip: upload the samples, return the backend's buffer name.
    /// False when the backend cannot hold it.
    virtual bool UploadClip(const AudioClip& clip, std::uint32_t* backendData) = 0;
    const StoredClip* GetClip(ClipId clip) const;
    /// For the backends' destructors: every clip's backend data.
    std::vector<std::uint32_t> AllClipData() const;

    static float ClampGain(float gain, float previous);
    static float ClampPitch(float pitch, float previous);

private:
    std::uint64_t serial_;
    std::vector<StoredClip> clips_;  // index = ClipId index
    std::vector<std::uint32_t> clipGenerations_;
};

}  // namespace kv
