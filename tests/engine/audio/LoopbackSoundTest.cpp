// What really comes out of the mixer, rendered through OpenAL into memory:
// sound when something plays, silence when it should be silent, pitch that
// moves the frequency, gains that scale, one-shots that add up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/ClipLibrary.h"
#include "engine/audio/internal/LoopbackAudioSystem.h"
#include "engine/scene/World.h"

namespace {

using kv::ClipId;
using kv::VoiceId;
using kvtest::Peak;
using kvtest::Rms;
using kvtest::ZeroCrossings;

// The loudest sample that still counts as silence: 1e-4 of full scale is about -80 dB, so tiny
// mixing residue passes while any real sound does not.
constexpr float kSilence = 1e-4f;

// Gives each test its own mixer that writes to memory, loaded with one 441 Hz tone. Sound time
// moves only when a test renders, so the number of seconds pulled decides exactly where in the
// clip a measurement falls.
class LoopbackSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Open gives null when the loopback extension is absent. Skipping in SetUp keeps the test
        // body from running, so the bodies use system_ without checking it.
        system_ = kv::LoopbackAudioSystem::Open();
        if (!system_) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback: nothing to render";
        tone_ = system_->AddClip(kvtest::ToneClip("tone", 441, 1.0));
    }
    // A voice playing the tone.
    VoiceId Play(float gain = 1, float pitch = 1, bool loop = false) {
        // Clip, gain, pitch and loop are all set before Play, so the voice starts with its final
        // settings.
        const VoiceId v = system_->CreateVoice();
        system_->SetVoiceClip(v, tone_);
        system_->SetVoiceGain(v, gain);
        system_->SetVoicePitch(v, pitch);
        system_->SetVoiceLoop(v, loop);
        system_->Play(v);
        return v;
    }
    // Mixes `seconds` after the mixer has settled: OpenAL glides a change of
    // gain over one mixing block (up to about 2048 frames) rather than jump.
    std::vector<float> Steady(double seconds) {
        // These frames are thrown away but still use up clip time, which matters for voices that
        // do not loop.
        system_->Render(kSettleFrames);
        return system_->RenderSeconds(seconds);
    }
    // One block of 2048 frames plus 512 to spare, so a glide is over before measuring starts.
    static constexpr int kSettleFrames = 2560;

    std::unique_ptr<kv::LoopbackAudioSystem> system_;
    ClipId tone_;
};

TEST_F(LoopbackSoundTest, APlayedClipSoundsAndNothingPlayingIsSilent) {
    // Measured before any voice exists, so the sound found below can only come from Play.
    EXPECT_LT(Peak(system_->RenderSeconds(0.2)), kSilence);
    Play();
    const std::vector<float> s = Steady(0.3);
    EXPECT_GT(Rms(s), 0.1);
    EXPECT_LT(Peak(s), 1.0f);
}

TEST_F(LoopbackSoundTest, MasterVolumeScalesEverythingAndZeroIsSilence) {
    // Looped because four stretches of 0.2 s, each with its settling frames, could run past the
    // end of the one-second clip.
    Play(1, 1, true);
    const double full = Rms(Steady(0.2));
    system_->SetMasterVolume(0.5f);
    const double half = Rms(Steady(0.2));
    system_->SetMasterVolume(0);
    EXPECT_LT(Peak(Steady(0.2)), kSilence);
    system_->SetMasterVolume(1);
    // The old level must come back without another Play: volume 0 scales the voice down but does
    // not end it.
    EXPECT_NEAR(Rms(Steady(0.2)) / full, 1.0, 0.05);
    // Volume is a linear factor on amplitude, so 0.5 halves the RMS.
    EXPECT_NEAR(half / full, 0.5, 0.05);
}

TEST_F(LoopbackSoundTest, StopSilencesAndOnlyALoopOutlastsItsClip) {
    const VoiceId stopped = Play();
    system_->Stop(stopped);
    EXPECT_LT(Peak(Steady(0.1)), kSilence);

    // Both voices start with no rendering between them, so they run in phase and their amplitudes
    // add: 0.5 + 0.5 = 1. When one ends, 0.5 is left, hence the ratio 0.5. Out of phase, the sum
    // would be smaller and the ratio wrong.
    Play(0.5f, 1, false);
    Play(0.5f, 1, true);
    const double both = Rms(Steady(0.5));
    // 0.5 s measured and 0.6 s dropped make 1.1 s, past the end of the one-second clip.
    system_->RenderSeconds(0.6);  // the one-time clip runs out here
    // Longer than the clip, so the stretch includes a restart of the loop.
    const double loopOnly = Rms(Steady(1.5));
    EXPECT_NEAR(loopOnly / both, 0.5, 0.05);
}

TEST_F(LoopbackSoundTest, OneShotsOverlapAndAddUp) {
    // The low gain leaves headroom: two shots reach only 0.6 of the tone's own level, so clipping
    // cannot flatten the sum and spoil the ratio.
    system_->PlayOneShot(tone_, 0.3f, 1);
    const float one = Peak(Steady(0.2));
    system_->RenderSeconds(1.0);
    // By now the first shot has run out. Update lets the system retire its voice before the pair
    // starts.
    system_->Update(0);
    system_->PlayOneShot(tone_, 0.3f, 1);
    system_->PlayOneShot(tone_, 0.3f, 1);
    const float two = Peak(Steady(0.2));
    EXPECT_NEAR(two / one, 2.0, 0.1);
}

struct PitchCase {
    float pitch;
    double ratio;  // of zero crossings against pitch 1
};

TEST_F(LoopbackSoundTest, PitchMovesTheRenderedFrequency) {
    const VoiceId base = Play();
    // The count at pitch 1 is the yardstick for the other pitches. Over 0.4 s it should be near 2
    // * 441 * 0.4 = 353.
    const int reference = ZeroCrossings(Steady(0.4));
    system_->DestroyVoice(base);
    EXPECT_NEAR(reference, 2 * 441 * 0.4, 10) << "a 441 Hz tone crosses zero 882 times a second";
    // Pitch also changes how long a clip lasts: at 2 the one-second tone is over in 0.5 s. The 0.4
    // s window and its settling frames have to fit inside that, or trailing silence would lower
    // the count.
    for (const PitchCase c : {PitchCase{2.0f, 2.0}, PitchCase{0.5f, 0.5}, PitchCase{1.5f, 1.5}}) {
        SCOPED_TRACE(c.pitch);
        const VoiceId v = Play(1, c.pitch);
        EXPECT_NEAR(ZeroCrossings(Steady(0.4)) / double(reference), c.ratio, 0.03);
        // Without this the voice would still be sounding in the next case, and crossings of the
        // mixed tones would be counted.
        system_->DestroyVoice(v);
    }
}

TEST_F(LoopbackSoundTest, PauseAllFallsSilentAndResumeAllCarriesOn) {
    Play(1, 1, true);
    system_->PauseAll();
    EXPECT_LT(Peak(Steady(0.2)), kSilence);
    // No new Play follows, so the sound heard next must be the paused voice going on.
    system_->ResumeAll();
    EXPECT_GT(Rms(Steady(0.2)), 0.1);
}

TEST_F(LoopbackSoundTest, EveryLibraryClipReachesTheSpeaker) {
    const kv::ClipLibrary& library = kv::ClipLibrary::Standard();
    ASSERT_EQ(library.LoadInto(*system_), int(library.clips().size()));
    for (const std::string& name : library.Names()) {
        SCOPED_TRACE(name);
        // The render below skips Steady on purpose: its dropped settling frames could swallow a
        // short click.
        const VoiceId v = system_->PlayOneShot(system_->FindClip(name), 1, 1);
        // Clicks are over in a few tens of milliseconds: look at the start.
        EXPECT_GT(Peak(system_->RenderSeconds(0.3)), 0.05f);
        // Long clips would otherwise ring on into the next one's measurement and hide a clip that
        // makes no sound.
        system_->Stop(v);
        system_->Update(0);
    }
}

// The component on the real mixer: it sounds while its object is active.
TEST_F(LoopbackSoundTest, ASourceSoundsOnlyWhileItsObjectIsActive) {
    // The component is handed no system, so the current one is set before any source exists.
    kv::Audio::SetCurrent(system_.get());
    {
        // The inner scope ends the world, and its sources with it, while the audio system is still
        // current.
        kv::World world;
        world.MakeCurrent();
        kv::GameObject* object = world.CreateObject("Speaker");
        // Kept inactive while the component is added, so that clip and loop are filled in before
        // the source first wakes. It then starts by itself: the test never calls Play on it.
        object->SetActive(false);
        auto* source = object->AddComponent<kv::AudioSource>();
        source->clip = "tone";
        source->loop = true;
        object->SetActive(true);
        world.RunPendingStarts();
        EXPECT_GT(Rms(Steady(0.2)), 0.1);
        source->mute = true;
        // Writing the mute field alone is followed by a late step, which carries the change to the
        // mixer.
        world.LateStepAll();
        EXPECT_LT(Peak(Steady(0.1)), kSilence) << "muted";
        source->mute = false;
        world.LateStepAll();
        EXPECT_GT(Rms(Steady(0.1)), 0.1);
        object->SetActive(false);
        EXPECT_LT(Peak(Steady(0.1)), kSilence) << "deactivated";
        object->SetActive(true);
        // Now a loop and a one-shot sound together, so destroying the object has to silence both.
        source->PlayOneShot("tone", 1);
        world.Destroy(object);
        world.EndFrame();
        EXPECT_LT(Peak(Steady(0.1)), kSilence) << "destroyed";
        // Silence is not enough: after an update no voice may be left allocated either.
        system_->Update(0);
        EXPECT_EQ(system_->VoiceCount(), 0u);
    }
    kv::Audio::SetCurrent(nullptr);
}

}  // namespace
