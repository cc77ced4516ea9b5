// The crash as the run plays it, through the loopback device: the crash
// source at the volume the scenes give it and the verdict jingle a race
// starts with the same bang stay under full scale together, the jingle
// still heard; a jingle long after a crash plays at its full level; and the
// stored mute silences all of it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/ClipLibrary.h"
#include "engine/audio/internal/LoopbackAudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/time/GameClock.h"
#include "engine/time/Time.h"
#include "game/rewards/SoundController.h"

namespace kovalane {
namespace {

float Peak(const std::vector<float>& s) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    return top;
}

class CrashMix : public ::testing::Test {
protected:
    void SetUp() override {
        system_ = kv::AudioSystem::Create(kv::AudioBackend::Loopback);
        loopback_ = dynamic_cast<kv::LoopbackAudioSystem*>(system_.get());
        if (!loopback_) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback: nothing to render";
        kv::ClipLibrary::Standard().LoadInto(*system_);
        kv::Audio::SetCurrent(system_.get());
        kv::TypeRegistry::Get().ResetStatics();
        world_.MakeCurrent();
        board_ = world_.CreateObject("Sounds")->AddComponent<SoundController>();
        // As the run's scenes declare them (content/generators/runkit.py).
        board_->_TrainCrash = Source("CrashSource", "crash", 0.65f);
        board_->_LevelFailed = Source("FailedSource", "jingle_failed", 1);
        kv::Audio::setMasterVolume(1);
    }
    void TearDown() override {
        world_.Clear();
        kv::Audio::SetCurrent(nullptr);
    }
    kv::AudioSource* Source(const char* name, const char* clip, float volume) {
        kv::AudioSource* s = world_.CreateObject(name)->AddComponent<kv::AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->volume = volume;
        return s;
    }
    std::unique_ptr<kv::AudioSystem> system_;
    kv::LoopbackAudioSystem* loopback_ = nullptr;
    kv::World world_;
    SoundController* board_ = nullptr;
};

TEST_F(CrashMix, ACrashAndTheRacesVerdictTogetherNeverClip) {
    board_->TrainCrash();
    board_->PlayLevelFailed();
    const std::vector<float> both = loopback_->RenderSeconds(3.0);
    EXPECT_GT(Peak(both), 0.3f);
    EXPECT_LT(Peak(both), 0.99f);
    // The jingle alone, long after any crash, at its own level: louder than
    // the one under the crash.
    loopback_->RenderSeconds(1.0);
    kv::Time::Current().BeginFrame(SoundController::kCrashRings + 0.1);
    board_->PlayLevelFailed();
    EXPECT_GT(Peak(loopback_->RenderSeconds(2.0)), 0.3f);
}

TEST_F(CrashMix, TheStoredMuteSilencesTheCrash) {
    kv::Audio::setMasterVolume(0);  // what the mute writes
    board_->TrainCrash();
    board_->PlayLevelFailed();
    EXPECT_LT(Peak(loopback_->RenderSeconds(3.0)), 1e-4f);
}

}  // namespace
}  // namespace kovalane
