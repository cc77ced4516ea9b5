// At a junction zone the autopilot takes the branch or not by a coin from the
// game's seeded service, through the junction slider a finger would hold, and
// lets go once the points are thrown.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/track/TrackChangeHandler.h"
#include "game/train/DriveFixture.h"
#include "game/train/TrainDirectionChangeController.h"

namespace kovalane::testing {
namespace {

class AutopilotJunction : public ::testing::Test {
protected:
    void SetUp() override {
        levelManager::LevelMode = true;  // the career's rule: the zone's own junction is thrown
        junctionSlider = MakeSlider(h, "DirectionChangeSlider", -1, 1);
        junctionSlider->gameObject().AddComponent<TrainDirectionChangeController>();
        MakeSlider(h, "Accelerometer", 0, 1);
        gm = MakeRunController(h);
        FreeTrain free = MakeFreeTrain(h, 2);
        gm->_trainMovementScript = free.train;
        junction = h.Make("Junction");
        junction->AddComponent<TrackChangeHandler>();
        arrows = h.Make("Arrows", junction);
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        Autopilot::Engage(AutopilotMode::Normal);
        h.Frames(2);
    }
    void TearDown() override { levelManager::LevelMode = false; }

    /// One junction zone passed: the offer stands for a second, then the zone
    /// ends. Returns whether the branch was taken.
    bool PassJunction() {
        arrows->SetActive(true);
        gm->PathChanger_obj = junction;
        gm->mDirectionToChange = eDIRECTION_TO_CHANGE::Left;
        bool held = false;
        for (int i = 0; i < 60; ++i) {
            h.Frames(1);
            held = held || junctionSlider->value < -0.1f;
        }
        const bool taken = !arrows->activeSelf();
        EXPECT_EQ(taken, held) << "the points move only under a held slider";
        EXPECT_EQ(junctionSlider->value, 0) << "the slider springs back once the points are thrown";
        gm->PathChanger_obj = nullptr;
        gm->mDirectionToChange = eDIRECTION_TO_CHANGE::None;
        h.Frames(2);
        return taken;
    }

    std::vector<bool> PassJunctions(std::uint64_t seed, int count) {
        kv::Random::Shared().Seed(seed);
        std::vector<bool> taken;
        for (int i = 0; i < count; ++i) taken.push_back(PassJunction());
        return taken;
    }

    EngineHarness h;
    GamePlayManager* gm = nullptr;
    kv::Slider* junctionSlider = nullptr;
    kv::GameObject* junction = nullptr;
    kv::GameObject* arrows = nullptr;
};

TEST_F(AutopilotJunction, TakesSomeBranchesAndCountsEachOnce) {
    const std::vector<bool> taken = PassJunctions(11, 16);
    const int count = static_cast<int>(std::count(taken.begin(), taken.end(), true));
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 16) << "a coin, not always the branch";
    EXPECT_EQ(Autopilot::Current()->junctions, count);
}

// On the endless line the run withdraws the offer the frame it throws the
// points; each branch taken is still counted, once.
TEST_F(AutopilotJunction, CountsTheBranchesTakenOnTheEndlessLine) {
    levelManager::LevelMode = false;
    PatternScript* pattern = Make<PatternScript>(h, "Junctions", [&](PatternScript& p) {
        p._scrTrackChange.push_back({junction, arrows});
    });
    Make<PatternManager>(h, "PatternManager", [&](PatternManager& m) { m.Patterns = {pattern}; });
    h.Frames(1);
    const std::vector<bool> taken = PassJunctions(11, 16);
    const int count = static_cast<int>(std::count(taken.begin(), taken.end(), true));
    EXPECT_GT(count, 0);
    EXPECT_EQ(Autopilot::Current()->junctions, count);
}

TEST_F(AutopilotJunction, TheSameSeedTakesTheSameBranches) {
    const std::vector<bool> first = PassJunctions(5, 12);
    const std::vector<bool> again = PassJunctions(5, 12);
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace kovalane::testing
