#pragma once
// The headless backend: keeps every voice's state and a play position that
// advances with Update, so a clip that does not loop ends after its length,
// but it produces no sound and needs no device.

#include <deque>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/VoiceTable.h"

namespace kv {

class NullAudioSystem final : public AudioSystem {
public:
    NullAudioSystem() = default;

    const char* BackendName() const override { return "null"; }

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
    void PauseAll() override { pausedAll_ = true; }
    void ResumeAll() override { pausedAll_ = false; }
    bool IsPausedAll() const override { return pausedAll_; }

    void Update(double unscaledDeltaTime) override;
    VoiceState GetVoiceState(VoiceId voice) const override;
    std::size_t VoiceCount() const override { return voices_.Count(); }

    /// Seconds into its clip, for tests.
    double PlayPosition(VoiceId voice) const;

protected:
    bool UploadClip(const AudioClip&, std::uint32_t*) override { return true; }

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        ClipId clip;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        State state = State::Stopped;
        double position = 0;
    };
    audio_internal::VoiceTable<Voice> voices_;
    std::deque<HandleId> oneShots_;  // oldest first
    float masterVolume_ = 1;
    bool pausedAll_ = false;
};

}  // namespace kv
