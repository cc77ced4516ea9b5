#pragma once
// Sound through OpenAL Soft on the default device. The AL headers stay in
// the .cpp: nothing that includes this sees them.

#include <deque>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"

namespace kv {

class OpenAlAudioSystem : public AudioSystem {
public:
    /// nullptr with the reason in *why when no device opens.
    static std::unique_ptr<OpenAlAudioSystem> OpenDevice(std::string* why);
    /// Turns the sound libraries' own messages off before a device is opened,
    /// unless the player set OpenAL Soft's log level (ALSOFT_LOGLEVEL). True
    /// when it did.
    static bool QuietenSoundLibraries();
    ~OpenAlAudioSystem() override;

    const char* BackendName() const override { return "openal"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetVoiceClip(VoiceId voice, ClipId clip) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void SetVoicePitch(VoiceId voice, float pitch) override;
    void SetVoiceLoop(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void UnPause(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    VoiceId PlayOneShot(ClipId clip, float gain, float pitch) override;

    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPausedAll() const override { return pausedAll_; }

    void Update(double unscaledDeltaTime) override;
    VoiceState GetVoiceState(VoiceId voice) const override;
    std::size_t VoiceCount() const override;

protected:
    struct Device;  // the ALC device and context
    explicit OpenAlAudioSystem(std::unique_ptr<Device> device);
    /// Makes this system's context the current one (several may live at once).
    void Select() const;
    Device& device() const { return *device_; }

    bool UploadClip(const AudioClip& clip, std::uint32_t* backendData) override;

private:
    struct Voices;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Voices> voices_;
    std::deque<HandleId> oneShots_;  // oldest first
    float masterVolume_ = 1;
    bool pausedAll_ = false;
};

}  // namespace kv
