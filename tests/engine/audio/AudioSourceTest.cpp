// The AudioSource component on the null backend: what the content loader
// and scenario runner see of it, when it plays and stops with its object,
// how field changes reach the sound, and the mistakes it survives.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/NullAudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "support/LogSearch.h"

namespace {

using kv::AudioSource;
using kv::NullAudioSystem;

// Runs AudioSource components in a World against a NullAudioSystem, so that a test can change
// public fields or call methods and then read back what the voices were given. SetUp makes system_
// the one behind the Audio facade, and TearDown withdraws it before the members are destroyed.
// MakeSource yields a source that is already active, and Frame runs one engine frame followed by
// dt seconds of playback. The AudioFacade tests at the end do without the fixture and set the
// current system themselves.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lengths matter below: the 1 s horn outlasts several default frames of 0.02 s, while
        // a click is over after 0.05 s.
        system_.AddClip(kvtest::ToneClip("horn", 300, 1.0));
        system_.AddClip(kvtest::ToneClip("click", 2000, 0.05));
        kv::Audio::SetCurrent(&system_);
        world_.MakeCurrent();
    }
    void TearDown() override { kv::Audio::SetCurrent(nullptr); }

    // A source set up while its object is inactive, as the loader does, then
    // switched on.
    AudioSource* MakeSource(const std::string& clip, bool playOnAwake = true, bool loop = false) {
        // The object is inactive before AddComponent so that play-on-awake cannot act on fields
        // not yet set. SetActive(true) then starts the sound at once, which is why callers may
        // check isPlaying() without running a frame.
        kv::GameObject* o = world_.CreateObject("Speaker");
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = playOnAwake;
        s->loop = loop;
        o->SetActive(true);
        return s;
    }
    // The world's passes come before Update, so settings a source sends in this frame have reached
    // the system before its time moves on by dt. An object passed to world_.Destroy is gone by the
    // time this returns.
    void Frame(double dt = 0.02) {
        world_.RunPendingStarts();
        world_.StepAll();
        world_.LateStepAll();
        world_.EndFrame();
        system_.Update(dt);
    }
    // Returns a snapshot, so it has to be called again after a frame to see new settings.
    kv::VoiceState Voice(const AudioSource* s) const { return system_.GetVoiceState(s->voice()); }
    std::size_t WarningsSince(std::size_t since) const {
        return kv::testing::LogLinesAt(kv::LogLevel::Warning, since).size();
    }

    // Declared before world_ and therefore destroyed after it.
    NullAudioSystem system_;
    kv::World world_;
};

TEST_F(AudioSourceTest, DeclaresItsFieldsAndMethodsToTheRegistry) {
    const kv::TypeInfo* type = kv::TypeRegistry::Get().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isComponent);
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute"})
        EXPECT_NE(type->FindField(field), nullptr) << field;

    // Driven by name, as a scenario file or a button command would.
    AudioSource* s = MakeSource("horn", false);
    std::string error;
    kv::Value result;
    const kv::MethodInfo* oneShot = type->FindMethod("PlayOneShot");
    ASSERT_NE(oneShot, nullptr);
    // Arguments travel as Values in parameter order, here the clip name and then the volume scale.
    ASSERT_TRUE(oneShot->invoke(static_cast<kv::Component*>(s),
                                {kv::Value("click"), kv::Value(0.5)}, &result, &error))
        << error;
    EXPECT_EQ(s->oneShotCount(), 1u);
    ASSERT_TRUE(
        type->FindMethod("Play")->invoke(static_cast<kv::Component*>(s), {}, &result, &error));
    // The source was made with playOnAwake off, so a true result can come only from the Play
    // invoked by name just above.
    ASSERT_TRUE(
        type->FindMethod("isPlaying")->invoke(static_cast<kv::Component*>(s), {}, &result, &error));
    ASSERT_TRUE(result.IsBool());
    EXPECT_TRUE(result.AsBool());
    for (const char* method : {"Stop", "Pause", "UnPause"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
}

TEST_F(AudioSourceTest, PlaysOnAwakeOnlyWhenAskedAndOnlyWithAClip) {
    EXPECT_TRUE(MakeSource("horn", true)->isPlaying());
    EXPECT_FALSE(MakeSource("horn", false)->isPlaying());
    AudioSource* noClip = MakeSource("", true);
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_FALSE(noClip->voice()) << "no voice is taken before something plays";
}

TEST_F(AudioSourceTest, SoundsOnlyWhileItsObjectIsActive) {
    AudioSource* s = MakeSource("horn", true, true);
    s->PlayOneShot("click");
    ASSERT_TRUE(s->isPlaying());

    // The horn loops and no time passes in this test, so the silence that follows comes from the
    // deactivation and not from a clip running out.
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0u) << "its one-shots stop with it";

    const std::size_t since = kv::Log::TotalLines();
    s->Play();
    s->PlayOneShot("click");
    EXPECT_FALSE(s->isPlaying());
    system_.Update(0);  // frees the one-shot stopped above
    // The one voice left is the source's own: it is stopped with the object but kept for the next
    // Play.
    EXPECT_EQ(system_.VoiceCount(), 1u) << "no one-shot from an inactive object";
    // One warning for the refused Play and one for the refused PlayOneShot.
    EXPECT_EQ(WarningsSince(since), 2u);

    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "play on awake starts it again";
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying()) << "a disabled component is silent too";
}

TEST_F(AudioSourceTest, DestroyingItFreesItsVoices) {
    AudioSource* s = MakeSource("horn", true, true);
    s->PlayOneShot("click");
    s->PlayOneShot("click");
    // One voice for the looping horn plus one for each of the two clicks.
    EXPECT_EQ(system_.VoiceCount(), 3u);
    world_.Destroy(&s->gameObject());
    // A frame of 0.02 s is shorter than a click and the horn loops, so none of the three voices
    // could have ended by itself.
    Frame();
    EXPECT_EQ(system_.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, FieldChangesReachTheSoundByTheEndOfTheFrame) {
    AudioSource* s = MakeSource("horn", true, true);
    Frame();
    s->pitch = 1.5f;
    s->volume = 0.25f;
    // The voice still has the default pitch, because assigning a field touches nothing but the
    // component.
    EXPECT_FLOAT_EQ(Voice(s).pitch, 1) << "not yet: settings go out once a frame";
    Frame();
    EXPECT_FLOAT_EQ(Voice(s).pitch, 1.5f);
    EXPECT_FLOAT_EQ(Voice(s).gain, 0.25f);

    s->mute = true;
    Frame();
    EXPECT_FLOAT_EQ(Voice(s).gain, 0);
    EXPECT_TRUE(s->isPlaying()) << "muted is silent, not stopped";
    s->mute = false;
    s->loop = false;
    Frame();
    // Mute left the volume field alone, so the gain returns to 0.25 without being set again.
    EXPECT_FLOAT_EQ(Voice(s).gain, 0.25f);
    EXPECT_FALSE(Voice(s).loop);
}

// The engine loop is switched as "set the clip, set the pitch, play": all of
// it must hold at once, not a frame later.
TEST_F(AudioSourceTest, PlayAppliesTheClipAndSettingsAtOnceFromTheStart) {
    AudioSource* s = MakeSource("horn", true, true);
    // Moves the horn half a second on, so that a position of 0 further down shows a fresh start.
    Frame(0.5);
    s->clip = "click";
    EXPECT_EQ(Voice(s).clip, system_.FindClip("horn")) << "a new clip waits for Play";
    s->pitch = 0.2f;
    s->Play();
    // No frame runs between Play and these checks, so Play itself must have sent the clip and the
    // pitch.
    EXPECT_EQ(Voice(s).clip, system_.FindClip("click"));
    EXPECT_FLOAT_EQ(Voice(s).pitch, 0.2f);
    EXPECT_DOUBLE_EQ(system_.PlayPosition(s->voice()), 0);
}

TEST_F(AudioSourceTest, StopPauseAndOneShotsThatOverlap) {
    AudioSource* s = MakeSource("horn", false);
    for (int i = 0; i < 3; ++i) s->PlayOneShot("click");
    EXPECT_EQ(s->oneShotCount(), 3u);
    EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's clip";

    s->Play();
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 3u) << "pause holds the clip only";
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0u);
    // Stop empties the source's list at once, but the system frees the stopped voices in its
    // Update. At 0.02 s the clicks would not have finished by themselves.
    Frame();
    EXPECT_EQ(system_.VoiceCount(), 1u) << "only the source's own voice is left";
}

TEST_F(AudioSourceTest, OneShotGainIsVolumeTimesScaleAndFollowsMute) {
    AudioSource* s = MakeSource("horn", false);
    s->volume = 0.5f;
    s->pitch = 1.25f;
    s->PlayOneShot("click", 0.5f);
    s->PlayOneShot("click", 4.0f);
    // Kept as a local copy because the source drops finished one-shots from its own list.
    const std::vector<kv::VoiceId> shots = s->oneShots();
    ASSERT_EQ(shots.size(), 2u);
    // Volume 0.5 times scale 0.5 gives 0.25. The second shot's scale of 4 counts as 1, which
    // leaves 0.5.
    EXPECT_FLOAT_EQ(system_.GetVoiceState(shots[0]).gain, 0.25f);
    EXPECT_FLOAT_EQ(system_.GetVoiceState(shots[1]).gain, 0.5f) << "the scale is capped at 1";
    EXPECT_FLOAT_EQ(system_.GetVoiceState(shots[0]).pitch, 1.25f);
    s->mute = true;
    // At pitch 1.25 a click lasts 0.05 / 1.25 = 0.04 s, so two frames of 1 ms keep both shots
    // running for the checks, and the 0.1 s frame at the end outlasts them.
    Frame(0.001);
    EXPECT_FLOAT_EQ(system_.GetVoiceState(shots[0]).gain, 0) << "mute reaches running one-shots";
    s->mute = false;
    Frame(0.001);
    EXPECT_FLOAT_EQ(system_.GetVoiceState(shots[0]).gain, 0.25f);
    Frame(0.1);
    EXPECT_EQ(s->oneShotCount(), 0u) << "finished ones are forgotten";
}

// A volume as content might set it, and the gain the voice must end up with.
struct BadVolume {
    const char* name;
    float volume;
    float gain;
};

// Too loud is cut to 1, while negative and non-finite volumes become silence. The source has to do
// the latter itself: a system handed NaN keeps the gain it had, which for a new voice is 1.
TEST_F(AudioSourceTest, BadNumbersAndUnknownClipsAreSurvived) {
    const BadVolume cases[] = {
        {"too_loud", 3.0f, 1.0f},
        {"negative", -1.0f, 0.0f},
        {"not_a_number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"infinite", std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const BadVolume& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = MakeSource("horn", false);
        s->volume = c.volume;
        s->Play();
        EXPECT_FLOAT_EQ(Voice(s).gain, c.gain);
    }

    AudioSource* s = MakeSource("horn", false);
    // Taken after the loop, so that only lines about the unknown clip are counted.
    const std::size_t since = kv::Log::TotalLines();
    s->clip = "no_such_clip";
    s->Play();
    s->Play();
    s->PlayOneShot("no_such_clip");
    EXPECT_FALSE(s->isPlaying());
    // Two Play calls and one PlayOneShot name the same missing clip, and together they log once.
    EXPECT_EQ(WarningsSince(since), 1u) << "one line per unknown clip, not one per call";
}

// The engine may swap the audio system (a device lost, a test's own): ids
// from the old one are dropped, never used on the new one.
TEST_F(AudioSourceTest, ASwappedSystemGetsFreshVoices) {
    AudioSource* s = MakeSource("horn", true, true);
    ASSERT_TRUE(s->isPlaying());
    NullAudioSystem other;
    // Clips are looked up by name in the current system, so the new one needs its own horn.
    other.AddClip(kvtest::ToneClip("horn", 300, 1.0));
    kv::Audio::SetCurrent(&other);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(other.VoiceCount(), 1u);
    Frame();
    world_.Destroy(&s->gameObject());
    // Frame updates system_ and not the other system, so the voice there is released by the
    // source's destruction without waiting for an Update.
    Frame();
    EXPECT_EQ(other.VoiceCount(), 0u);
    // The facade holds a plain pointer, which must not outlive the local system it points to.
    kv::Audio::SetCurrent(&system_);
}

TEST(AudioFacade, WithoutASystemTheNullOneAnswersWithTheGameClips) {
    kv::Audio::SetCurrent(nullptr);
    EXPECT_STREQ(kv::Audio::Current().BackendName(), "null");
    // The fixture's clips play no part here: these names come from the fallback system's own set.
    for (const char* name : {"horn", "brake", "engine_idle", "music"})
        EXPECT_TRUE(kv::Audio::FindClip(name)) << name;
}

TEST(AudioFacade, MasterVolumeAndPauseAllGoToTheCurrentSystem) {
    NullAudioSystem system;
    kv::Audio::SetCurrent(&system);
    kv::Audio::setMasterVolume(0);
    EXPECT_FLOAT_EQ(system.MasterVolume(), 0);
    // Starting from 0 makes the clamp visible: 1.7 comes back as 1. The NaN after it is ignored,
    // so the volume stays at 1.
    kv::Audio::setMasterVolume(1.7f);
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 1);
    kv::Audio::setMasterVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 1);
    kv::Audio::PauseAll();
    EXPECT_TRUE(system.IsPausedAll());
    EXPECT_TRUE(kv::Audio::isPausedAll());
    kv::Audio::ResumeAll();
    EXPECT_FALSE(system.IsPausedAll());
    // Must come before the local system goes out of scope.
    kv::Audio::SetCurrent(nullptr);
}

}  // namespace
