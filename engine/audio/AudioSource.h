#pragma once
// A sound on an object: one clip by name with its volume, pitch and loop,
// plus one-shots that overlap it. It sounds only while its object is active
// and it is enabled; disabling or destroying it stops everything it plays.
// Fields may be written at any time; changes reach the sound by the end of
// the frame (and at once on Play). A changed clip takes effect at the next Play.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace kv {

class AudioSource : public Component {
public:
    std::string clip;  // a ClipLibrary name
    float volume = 1;  // 0..1
    float pitch = 1;   // 1 = as recorded; also scales the speed
    bool loop = false;
    bool playOnAwake = true;  // starts when enabled, if it has a clip
    bool mute = false;        // silent, but it keeps playing

    /// The clip from its start, whatever was playing.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Holds the clip where it is (one-shots carry on); UnPause resumes it.
    void Pause();
    void UnPause();
    /// Plays a clip once at volume x volumeScale, over whatever is playing;
    /// any number may overlap.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    /// The clip (not the one-shots) is playing, or waiting for the game to
    /// come back from the background.
    bool isPlaying() const;

    /// The voice that plays the clip, empty before the first Play.
    VoiceId voice() const { return voice_; }
    /// This source's one-shots still sounding (or held), oldest first.
    std::vector<VoiceId> oneShots() const;
    std::size_t oneShotCount() const { return oneShots().size(); }

    /// isPlaying for the type registry, which calls only non-const methods.
    bool IsPlayingByName() { return isPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateStep() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    AudioSystem* System() const;  // the current one; never null
    bool SameSystem() const;
    void ForgetStaleVoices();
    void PushSettings();
    float GainFor(float volumeScale) const;
    void StopAll();

    VoiceId voice_;
    std::uint64_t systemSerial_ = 0;
    std::vector<OneShot> oneShots_;
    // What the voice was last told, so LateStep only talks to the device on change.
    float appliedVolume_ = -1;
    float appliedPitch_ = -1;
    bool appliedLoop_ = false;
    bool appliedMute_ = false;
    std::string warnedClip_;  // the unknown clip already reported
};

}  // namespace kv
