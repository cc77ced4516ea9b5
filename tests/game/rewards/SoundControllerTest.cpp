// The sound board against the null audio system: the mute switch, the
// engine loop and the brake's re-arming of the running sounds.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/rewards/SoundController.h"
#include "game/rewards/SoundTextureChanger.h"
#include "game/run/GamePlayManager.h"

namespace kovalane {
namespace {

// The board applies the stored mute when it is created, so the fixture makes the world and an
// empty store current first and leaves creating the board to each test.
class SoundBoard : public ::testing::Test {
protected:
    void SetUp() override {
        kv::TypeRegistry::Get().ResetStatics();
        world_.MakeCurrent();
        store_ = kv::PreferenceStore::InMemory();
        kv::Prefs::SetCurrent(store_.get());
        // Half volume is a value the board never writes in these tests, so reading 0 or 1 later
        // shows that the board set it and the fixture did not.
        kv::Audio::setMasterVolume(0.5f);
    }
    // The world is emptied while the store is still current, and the store is detached before its
    // owner `store_` goes away with the fixture. Master volume is global, so it returns to full
    // for whatever test runs next.
    void TearDown() override {
        world_.Clear();
        kv::Prefs::SetCurrent(nullptr);
        kv::Audio::setMasterVolume(1.f);
    }
    kv::AudioSource* Source(const char* name) {
        kv::AudioSource* s = world_.CreateObject(name)->AddComponent<kv::AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    // A test that needs a stored value must write it before this call, because creation is what
    // turns it into a master volume.
    SoundController* Board() {
        return world_.CreateObject("Sounds")->AddComponent<SoundController>();
    }
    kv::World world_;
    std::unique_ptr<kv::PreferenceStore> store_;
};

// With no key stored, the board still raises the volume from 0.5 to 1, so a missing value counts
// as sound on.
TEST_F(SoundBoard, AFreshInstallPlaysSound) {
    Board();
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 1.f);
}

TEST_F(SoundBoard, TheStoredMuteSilencesTheGameAndTogglesBack) {
    store_->SetInt("CheckForSounds", 1);
    SoundController* board = Board();
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 0.f);
    board->ChangeSoundState();
    EXPECT_EQ(store_->GetInt("CheckForSounds"), 0);
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 1.f);
    // Two more toggles take the stored value from 0 to 1 and back to 0, so the switch can be
    // thrown repeatedly without drifting.
    board->ChangeSoundState();
    board->ChangeSoundState();
    EXPECT_EQ(store_->GetInt("CheckForSounds"), 0);
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 1.f);
}

// Only 1 is read as muted. A stored 2 therefore counts as on, and the next toggle goes to 1
// (muted), not to 0.
TEST_F(SoundBoard, AnyOtherStoredValueMeansSoundOn) {
    store_->SetInt("CheckForSounds", 2);
    SoundController* board = Board();
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 1.f);
    board->ChangeSoundState();
    EXPECT_EQ(store_->GetInt("CheckForSounds"), 1);
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 0.f);
}

TEST_F(SoundBoard, TheEngineLoopSwitchesClipAndPitch) {
    SoundController* board = Board();
    kv::AudioSource* train = Source("Train");
    board->_TrainSource = train;
    struct Case {
        void (SoundController::*play)();
        const char* clip;
        float pitch;
    } cases[] = {{&SoundController::playTrainidle, "engine_idle", 0.2f},
                 {&SoundController::playTrainCrowd, "crowd", 1.f},
                 {&SoundController::TrainSlowSound, "run_slow", 1.f},
                 {&SoundController::TrainFastSound, "run_fast", 1.f}};
    // All rows share one source, so each call has to replace what the row before left behind: the
    // crowd row would fail if the idle pitch of 0.2 stayed on.
    for (const Case& c : cases) {
        (board->*c.play)();
        EXPECT_EQ(train->clip, c.clip);
        EXPECT_FLOAT_EQ(train->pitch, c.pitch);
        EXPECT_TRUE(train->isPlaying()) << c.clip;
    }
}

TEST_F(SoundBoard, BrakingReArmsTheRunningSounds) {
    SoundController* board = Board();
    kv::AudioSource* brake = Source("Brake");
    brake->clip = "brake";
    board->_BreakSource = brake;
    // These flags are statics of GamePlayManager, so the brake can be tested without a run
    // controller in the world.
    GamePlayManager::goingSlow = true;
    board->PlayBreakSound();
    EXPECT_TRUE(brake->isPlaying());
    EXPECT_FALSE(GamePlayManager::goingSlow);
    EXPECT_TRUE(GamePlayManager::goingSpeed);
    EXPECT_TRUE(GamePlayManager::crowdSnd);
    board->StopBreakSound();
    EXPECT_FALSE(brake->isPlaying());
}

// No source field is assigned here. Each call must cope with that by itself, and reaching the end
// without a crash is the whole check.
TEST_F(SoundBoard, MissingSourcesPlayNothingAndDoNotFail) {
    SoundController* board = Board();
    board->TrainCrash();
    board->StartHorn();
    board->OnButtonClick();
    board->PlayLevelComplete();
    board->playTrainidle();
    SUCCEED();
}

TEST_F(SoundBoard, ClicksOverlap) {
    SoundController* board = Board();
    kv::AudioSource* button = Source("Button");
    board->_ButtonSource = button;
    // No frame runs between the clicks, so a count of 2 means the second one-shot was added beside
    // the first and did not replace it.
    board->OnButtonClick();
    board->OnButtonClick();
    EXPECT_EQ(button->oneShotCount(), 2u);
}

// The old sound button used to undo the player's mute in every scene it sat in.
TEST_F(SoundBoard, TheOldSoundButtonKeepsAStoredMute) {
    store_->SetInt("CheckForSounds", 1);
    kv::Audio::setMasterVolume(0.f);
    // There is no board in this world, so the volume changes below come from the button alone,
    // which follows the stored value in both directions.
    auto* button = world_.CreateObject("OldSound")->AddComponent<SoundTextureChanger>();
    button->ChangeTexture();
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 0.f);
    store_->SetInt("CheckForSounds", 0);
    button->ChangeTexture();
    EXPECT_FLOAT_EQ(kv::Audio::masterVolume(), 1.f);
}

}  // namespace
}  // namespace kovalane
