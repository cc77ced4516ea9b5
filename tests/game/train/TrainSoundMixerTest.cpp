// The train's sound mixer in a scene: it sounds only for the train being
// driven, follows the wheels' speed, takes the horn from the sound board
// and rings the bells when the train runs into a crossing's horn zone.

#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/rewards/SoundController.h"
#include "game/train/TrainSoundMixer.h"

namespace kovalane::testing {
namespace {

class TrainSoundMixerScene : public ::testing::Test {
protected:
    void SetUp() override {
        gm = MakeRunController(h);
        sounds = Make<SoundController>(h, "Sounds");
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        t = MakeFreeTrain(h, 1);
        mixer = t.train->gameObject().AddComponent<TrainSoundMixer>();
    }
    EngineHarness h;
    GamePlayManager* gm = nullptr;
    SoundController* sounds = nullptr;
    FreeTrain t;
    TrainSoundMixer* mixer = nullptr;
};

TEST_F(TrainSoundMixerScene, TheDrivenTrainsMotorFollowsItsWheels) {
    h.Frames(2);
    ASSERT_EQ(TrainSoundMixer::Driving(), mixer);
    ASSERT_NE(mixer->board(), nullptr);
    h.Frames(60);
    const float atRest = mixer->board()->motorPitch();
    t.SetSpeed(16);  // 51 on the speedometer
    h.Frames(60);
    EXPECT_GT(mixer->board()->motorPitch(), atRest + 0.3f);
    EXPECT_GT(mixer->board()->clatterRate(), 0);
}

TEST_F(TrainSoundMixerScene, TheHornGoesThroughTheMixerAndRingsOut) {
    h.Frames(2);
    sounds->StartHorn();
    h.Frames(10);
    EXPECT_FLOAT_EQ(mixer->board()->hornLevel(), 1.f);
    EXPECT_LT(mixer->board()->duckGain(), 1.f);
    sounds->StopHorn();
    h.Frames(6);  // 0.1 s into the tail
    EXPECT_GT(mixer->board()->hornLevel(), 0.f);
    EXPECT_LT(mixer->board()->hornLevel(), 1.f);
    h.Frames(60);
    EXPECT_EQ(mixer->board()->hornLevel(), 0.f);
}

TEST_F(TrainSoundMixerScene, EnteringACrossingZoneRingsTheBells) {
    mixer->crossingBellSeconds = 1;
    h.Frames(2);
    EXPECT_FLOAT_EQ(mixer->board()->duckGain(), 1.f);
    gm->mb_HornEnabled = true;
    h.Frames(10);
    EXPECT_LT(mixer->board()->duckGain(), 1.f) << "the bells duck the running sounds";
    h.Frames(120);
    EXPECT_FLOAT_EQ(mixer->board()->duckGain(), 1.f) << "rung for their time, then quiet";
}

TEST_F(TrainSoundMixerScene, ATrainNotBeingDrivenFallsSilent) {
    h.Frames(2);
    sounds->StartHorn();
    t.SetSpeed(16);
    h.Frames(30);
    ASSERT_GT(mixer->board()->motorGain(), 0.f);
    GlobalVariables::SetRunState(eGAME_STATE::Pause, "test");
    h.Frames(1);
    EXPECT_EQ(TrainSoundMixer::Driving(), nullptr);
    EXPECT_EQ(mixer->board()->motorGain(), 0.f);
    EXPECT_EQ(mixer->board()->hornLevel(), 0.f);
    EXPECT_EQ(mixer->board()->clatterRate(), 0);
}

TEST_F(TrainSoundMixerScene, TheFixedLoopsGiveWayToTheMixer) {
    kv::AudioSource* loops = h.Make("Loops")->AddComponent<kv::AudioSource>();
    loops->playOnAwake = false;
    kv::AudioSource* brake = h.Make("Brake")->AddComponent<kv::AudioSource>();
    brake->playOnAwake = false;
    brake->clip = "brake";
    sounds->_TrainSource = loops;
    sounds->_BreakSource = brake;
    h.Frames(2);
    ASSERT_EQ(TrainSoundMixer::Driving(), mixer);

    sounds->playTrainCrowd();  // the station's murmur before the start
    EXPECT_TRUE(loops->isPlaying());
    EXPECT_EQ(loops->clip, "crowd");
    sounds->TrainSlowSound();  // moving off: the murmur ends, no fixed loop starts
    EXPECT_FALSE(loops->isPlaying());
    sounds->TrainFastSound();
    sounds->playTrainidle();
    EXPECT_FALSE(loops->isPlaying());
    sounds->PlayBreakSound();  // the mixer squeals by itself, under hard braking only
    EXPECT_FALSE(brake->isPlaying());
}

TEST_F(TrainSoundMixerScene, TheBoardsOwnWindYieldsToTheMixers) {
    h.Frames(2);
    t.SetSpeed(20);  // 80 on the speedometer: well into the wind
    h.Frames(60);
    ASSERT_EQ(TrainSoundMixer::Driving(), mixer);
    for (kv::GameObject* child : sounds->gameObject().children()) {
        if (auto* wind = child->GetComponent<kv::AudioSource>()) {
            EXPECT_FALSE(wind->isPlaying()) << child->name() << ": one wind, the mixer's";
        }
    }
}

}  // namespace
}  // namespace kovalane::testing
