// The voice rules every backend keeps alike: play, stop, pause, the global
// hold while the game is in the background, one-shots that overlap and free
// themselves, and calls with stale ids or bad numbers that do no harm. Each
// case runs on the null backend and on OpenAL rendering into memory.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/LoopbackAudioSystem.h"
#include "engine/core/Log.h"
#include "support/LogSearch.h"

namespace {

using kv::AudioBackend;
using kv::AudioSystem;
using kv::ClipId;
using kv::VoiceId;

// Puts each backend through the same calls on voices and clips and compares what the system
// reports, so a rule that holds on one must hold on the other. The fixture creates the backend
// named by the test parameter and gives it one tone of this length; ToneVoice builds a stopped
// voice on it and Advance makes time pass. Advances are written as multiples of this length, which
// puts each check clearly before or after a clip's end. The last test stands apart and asks for a
// real device.
constexpr double kToneSeconds = 0.5;

class AudioSystemTest : public ::testing::TestWithParam<AudioBackend> {
protected:
    void SetUp() override {
        // Create returns null when the loopback cannot be opened, and the skip then keeps the test
        // body from running on a null system_.
        system_ = AudioSystem::Create(GetParam());
        if (!system_) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback: nothing to render";
        // Null on the null backend, which is how Advance knows whether there is anything to
        // render.
        loopback_ = dynamic_cast<kv::LoopbackAudioSystem*>(system_.get());
        tone_ = system_->AddClip(kvtest::ToneClip("tone", 441, kToneSeconds));
        ASSERT_TRUE(tone_);
    }

    // Time passes: the loopback mixes it, the null backend is told it.
    void Advance(double seconds) {
        // Rendering comes first, so that Update finds the voices as the mix left them and can free
        // one-shots that have ended.
        if (loopback_) loopback_->RenderSeconds(seconds);
        system_->Update(seconds);
    }

    // The voice comes back stopped, with gain and pitch at their default of 1.
    VoiceId ToneVoice(bool loop = false) {
        VoiceId v = system_->CreateVoice();
        system_->SetVoiceClip(v, tone_);
        system_->SetVoiceLoop(v, loop);
        return v;
    }

    std::unique_ptr<AudioSystem> system_;
    // The same object as system_, not owned; system_ deletes it.
    kv::LoopbackAudioSystem* loopback_ = nullptr;
    ClipId tone_;
};

TEST_P(AudioSystemTest, PlayPauseUnPauseStop) {
    AudioSystem& s = *system_;
    const VoiceId v = ToneVoice();
    EXPECT_FALSE(s.IsPlaying(v)) << "a new voice is stopped";
    s.Play(v);
    EXPECT_TRUE(s.IsPlaying(v));
    s.Pause(v);
    EXPECT_FALSE(s.IsPlaying(v));
    EXPECT_TRUE(s.GetVoiceState(v).paused);
    // Twice the clip's length, so a pause that let the position run on would leave nothing to
    // resume.
    Advance(kToneSeconds * 2);
    s.UnPause(v);
    EXPECT_TRUE(s.IsPlaying(v)) << "a paused clip carries on, it did not run out while paused";
    s.Stop(v);
    EXPECT_FALSE(s.IsPlaying(v));
    // The voice is stopped, not paused, so there is no pause for this call to lift.
    s.UnPause(v);
    EXPECT_FALSE(s.IsPlaying(v)) << "UnPause does not restart a stopped voice";

    const VoiceId bare = s.CreateVoice();
    s.Play(bare);
    EXPECT_FALSE(s.IsPlaying(bare)) << "nothing to play without a clip";
}

// One way of playing the tone, and whether it should still be playing after the given time.
struct EndCase {
    const char* name;
    bool loop;
    float pitch;
    double advance;  // in clip lengths
    bool playing;
};

// With the 0.5 s tone, pitch 2 leaves 0.25 s of sound, already over after 0.6 * 0.5 = 0.3 s. Pitch
// 0.5 stretches it to 1 s, so it still plays after 1.4 * 0.5 = 0.7 s.
const EndCase kEndCases[] = {
    {"before_the_end", false, 1, 0.6, true},
    {"after_the_end", false, 1, 1.4, false},
    {"looping_goes_on", true, 1, 2.6, true},
    {"double_pitch_ends_in_half_the_time", false, 2, 0.6, false},
    {"half_pitch_lasts_twice_as_long", false, 0.5, 1.4, true},
};

TEST_P(AudioSystemTest, AClipEndsAfterItsLengthUnlessItLoops) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.name);
        const VoiceId v = ToneVoice(c.loop);
        system_->SetVoicePitch(v, c.pitch);
        system_->Play(v);
        Advance(kToneSeconds * c.advance);
        EXPECT_EQ(system_->IsPlaying(v), c.playing);
        // Without this the looping case would go on sounding beneath the cases after it.
        system_->DestroyVoice(v);
    }
}

TEST_P(AudioSystemTest, PauseAllHoldsEverythingUntilResumeAll) {
    AudioSystem& s = *system_;
    // Three kinds of voice meet the hold: one playing, one the game has paused itself, and,
    // further down, ones started while the hold is on.
    const VoiceId playing = ToneVoice();
    const VoiceId paused = ToneVoice();
    s.Play(playing);
    s.Play(paused);
    s.Pause(paused);

    s.PauseAll();
    EXPECT_TRUE(s.IsPausedAll());
    const VoiceId startedWhileAway = ToneVoice();
    s.Play(startedWhileAway);
    const VoiceId shot = s.PlayOneShot(tone_, 1, 1);
    // 1.5 s, three times the clip, would finish each of these voices if the hold let time through.
    Advance(kToneSeconds * 3);
    EXPECT_TRUE(s.IsPlaying(playing)) << "held, not run out";
    EXPECT_TRUE(s.IsPlaying(startedWhileAway)) << "waits for the game to come back";
    EXPECT_TRUE(s.IsPlaying(shot));
    EXPECT_FALSE(s.IsPlaying(paused));

    s.ResumeAll();
    EXPECT_FALSE(s.IsPausedAll());
    EXPECT_TRUE(s.IsPlaying(playing));
    EXPECT_TRUE(s.IsPlaying(startedWhileAway));
    EXPECT_FALSE(s.IsPlaying(paused)) << "the game's own pause outlasts the global one";
    // 0.75 s is more than the whole clip, so voices that stood at their start during the hold have
    // now ended.
    Advance(kToneSeconds * 1.5);
    EXPECT_FALSE(s.IsPlaying(playing));
    EXPECT_FALSE(s.IsPlaying(startedWhileAway));
    EXPECT_FALSE(s.GetVoiceState(shot).exists) << "a finished one-shot frees itself";
    // The paused voice has used up none of its clip in all this time, so it can still carry on.
    s.UnPause(paused);
    EXPECT_TRUE(s.IsPlaying(paused));
}

// A voice's own pause and the global hold are separate states. IsPlaying reflects the first and
// ignores the second, so it can be true while nothing is heard.
TEST_P(AudioSystemTest, PauseAndUnPauseWhileTheGameIsAway) {
    AudioSystem& s = *system_;
    const VoiceId v = ToneVoice();
    s.Play(v);
    s.PauseAll();
    s.Pause(v);
    EXPECT_FALSE(s.IsPlaying(v));
    s.ResumeAll();
    EXPECT_FALSE(s.IsPlaying(v)) << "paused by the game during the hold: stays paused";
    s.PauseAll();
    s.UnPause(v);
    EXPECT_TRUE(s.IsPlaying(v)) << "unpaused during the hold: waits for it to end";
    s.ResumeAll();
    EXPECT_TRUE(s.IsPlaying(v));
}

TEST_P(AudioSystemTest, OneShotsOverlapFreeThemselvesAndAreCapped) {
    AudioSystem& s = *system_;
    // Counts are compared with this starting value, not with zero.
    const std::size_t before = s.VoiceCount();
    VoiceId shots[3];
    for (VoiceId& shot : shots) {
        shot = s.PlayOneShot(tone_, 0.5f, 1);
        // The shots start 0.05 s apart, and at the end of the loop the first is 0.15 s into its
        // 0.5 s, so all three overlap.
        Advance(0.05);
    }
    EXPECT_EQ(s.VoiceCount(), before + 3);
    for (VoiceId shot : shots) EXPECT_TRUE(s.IsPlaying(shot));
    EXPECT_TRUE(s.GetVoiceState(shots[0]).oneShot);
    // 0.6 s outlasts even the shot that started last, and the count falls back with no call to
    // destroy them.
    Advance(kToneSeconds + 0.1);
    EXPECT_EQ(s.VoiceCount(), before);

    // A burst past the cap cuts the oldest, never the newest.
    std::vector<VoiceId> burst;
    // No time passes in this loop, so no shot can finish: the six that go missing are cut by the
    // cap, starting with the first.
    for (std::size_t i = 0; i < AudioSystem::kMaxOneShots + 6; ++i)
        burst.push_back(s.PlayOneShot(tone_, 0.1f, 1));
    EXPECT_EQ(s.VoiceCount(), before + AudioSystem::kMaxOneShots);
    EXPECT_FALSE(s.GetVoiceState(burst.front()).exists);
    EXPECT_TRUE(s.IsPlaying(burst.back()));

    EXPECT_FALSE(s.PlayOneShot(ClipId{}, 1, 1)) << "no clip, no voice";
}

TEST_P(AudioSystemTest, StaleAndEmptyIdsDoNothing) {
    AudioSystem& s = *system_;
    const VoiceId gone = ToneVoice();
    s.Play(gone);
    s.DestroyVoice(gone);
    const VoiceId other = ToneVoice();  // may reuse the slot
    // Each call is made with an id whose voice is destroyed and with one that never named a voice.
    for (VoiceId v : {gone, VoiceId{}}) {
        s.Play(v);
        s.SetVoiceGain(v, 0.3f);
        s.Pause(v);
        s.UnPause(v);
        s.Stop(v);
        s.DestroyVoice(v);
        EXPECT_FALSE(s.IsPlaying(v));
        EXPECT_FALSE(s.GetVoiceState(v).exists);
    }
    EXPECT_TRUE(s.GetVoiceState(other).exists) << "the stale id did not reach the slot's new voice";
    // Still the default, so the 0.3 set through the stale id did not land here.
    EXPECT_FLOAT_EQ(s.GetVoiceState(other).gain, 1);
    EXPECT_FALSE(s.FindClip("no_such_clip"));
    EXPECT_EQ(s.ClipDuration(ClipId{}), 0);
}

// One input given to gain, pitch and master volume alike, with the value each should end on.
struct ClampCase {
    const char* name;
    float in;
    float gain;   // expected after starting from 0.5
    float pitch;  // expected after starting from 1.5
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Gain is held to 0..1 and pitch to 0.01..10, so 50 becomes 1 and 10, and 0 becomes 0 and 0.01.
// Non-finite input is ignored and the earlier 0.5 and 1.5 stay.
const ClampCase kClamps[] = {
    {"in_range", 0.25f, 0.25f, 0.25f},  {"zero", 0, 0, 0.01f},
    {"negative", -3, 0, 0.01f},         {"large", 50, 1, 10},
    {"not_a_number", kNaN, 0.5f, 1.5f}, {"infinite", kInf, 0.5f, 1.5f},
};

TEST_P(AudioSystemTest, GainPitchAndMasterVolumeStayInRange) {
    AudioSystem& s = *system_;
    const VoiceId v = ToneVoice();
    for (const ClampCase& c : kClamps) {
        SCOPED_TRACE(c.name);
        // Starting values set anew for each case, so that an ignored input can be told from a
        // clamped one and from the result of the case before.
        s.SetVoiceGain(v, 0.5f);
        s.SetVoicePitch(v, 1.5f);
        s.SetMasterVolume(0.5f);
        s.SetVoiceGain(v, c.in);
        s.SetVoicePitch(v, c.in);
        s.SetMasterVolume(c.in);
        EXPECT_FLOAT_EQ(s.GetVoiceState(v).gain, c.gain);
        EXPECT_FLOAT_EQ(s.GetVoiceState(v).pitch, c.pitch);
        // Master volume follows the same range and the same rule for non-finite input as a voice's
        // gain.
        EXPECT_FLOAT_EQ(s.MasterVolume(), c.gain);
    }
}

TEST_P(AudioSystemTest, ClipsByNameTheNewestWinsAndEmptyOnesAreRefused) {
    AudioSystem& s = *system_;
    // Takes the first tone before a second clip of that name is added.
    const VoiceId old = ToneVoice();
    const ClipId longer = s.AddClip(kvtest::ToneClip("tone", 300, 2 * kToneSeconds));
    ASSERT_TRUE(longer);
    // A name leads to the newest clip, while an id keeps meaning the clip it was given for.
    EXPECT_EQ(s.FindClip("tone"), longer);
    EXPECT_DOUBLE_EQ(s.ClipDuration(longer), 2 * kToneSeconds);
    s.Play(old);
    EXPECT_TRUE(s.IsPlaying(old)) << "the replaced clip still plays for voices that hold it";

    const std::size_t since = kv::Log::TotalLines();
    kv::AudioClip empty;
    empty.name = "silence";
    EXPECT_FALSE(s.AddClip(empty));
    EXPECT_FALSE(s.FindClip("silence"));
    // Refusing the clip logs exactly one line, and the failed lookup after it adds none.
    EXPECT_EQ(kv::Log::LinesSince(since).size(), 1u);
}

// Device is not among the values because it depends on the machine's sound hardware.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSystemTest,
                         ::testing::Values(AudioBackend::Null, AudioBackend::Loopback),
                         [](const ::testing::TestParamInfo<AudioBackend>& info) {
                             // Becomes part of the test's name, where googletest accepts letters,
                             // digits and underscores and wants each one unique.
                             return info.param == AudioBackend::Null ? "Null" : "Loopback";
                         });

// Without a sound card the game still gets a system, and says once that it
// is silent; it never crashes.
TEST(AudioSystemDevice, NoDeviceMeansTheNullBackendAndOneLogLine) {
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);  // read when OpenAL first starts
    const std::size_t since = kv::Log::TotalLines();
    auto system = AudioSystem::Create(AudioBackend::Device);
    // A missing device must still give a usable system, unlike the loopback, where Create may
    // return null.
    ASSERT_NE(system, nullptr);
    const int silentLines = kv::testing::LogCountSince(since, "runs silent");
    // BackendName returns a C string, so one side is made a std::string to compare the text and
    // not the pointers.
    if (std::string(system->BackendName()) == "null") {
        EXPECT_EQ(silentLines, 1);
    } else {
        EXPECT_EQ(silentLines, 0);  // OpenAL had already started with a working driver
    }
    // Either way it takes the game's calls.
    const ClipId tone = system->AddClip(kvtest::ToneClip("tone", 441, 0.1));
    system->PlayOneShot(tone, 1, 1);
    system->SetMasterVolume(0);
    system->Update(0.02);
    EXPECT_EQ(AudioSystem::Create(AudioBackend::Null)->BackendName(), std::string("null"));
}

}  // namespace
