#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "game/core/GameStates.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {
namespace {

class GameStatesTest : public ::testing::Test {
protected:
    void SetUp() override { kv::TypeRegistry::Get().ResetStatics(); }
    void TearDown() override { kv::TypeRegistry::Get().ResetStatics(); }
};

TEST_F(GameStatesTest, TheFirstRegistrationWinsAndNothingIsCalled) {
    int first = 0, second = 0;
    GameStates::RegisterStates(GAME_STATE::STORE_PAGE, [&] { ++first; });
    GameStates::RegisterStates(GAME_STATE::STORE_PAGE, [&] { ++second; });
    GameStates::SetCurrentStateTO(GAME_STATE::STORE_PAGE);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::STORE_PAGE);
    EXPECT_EQ(first + second, 0);
    ASSERT_TRUE(GameStates::_currentState);
    GameStates::_currentState();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(GameStatesTest, RemembersThePreviousState) {
    GameStates::SetCurrentStateTO(GAME_STATE::SETTINGS_PAGE);
    GameStates::SetCurrentStateTO(GAME_STATE::MODE_SELECTION);
    EXPECT_EQ(GameStates::previousState, GAME_STATE::SETTINGS_PAGE);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MODE_SELECTION);
}

// Every run-state change leaves one line naming where it came from, where it
// went and why, also when the state stays the same.
TEST_F(GameStatesTest, TheRunStateChangesThroughOneLoggedPath) {
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "set-up");
    const std::size_t before = kv::Log::TotalLines();
    GlobalVariables::SetRunState(eGAME_STATE::Pause, "pause pressed");
    GlobalVariables::SetRunState(eGAME_STATE::Pause, "again");
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
    const auto lines = kv::Log::LinesSince(before);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("run state: GamePlay -> Pause (pause pressed)"), std::string::npos)
        << lines[0].text;
    EXPECT_NE(lines[1].text.find("run state: Pause -> Pause (again)"), std::string::npos)
        << lines[1].text;
}

TEST_F(GameStatesTest, AFreshGameForgetsRegistrationsAndGlobals) {
    GameStates::RegisterStates(GAME_STATE::INGAME, [] {});
    GlobalVariables::iCurrentLevel = 7;
    GlobalVariables::SetRunState(eGAME_STATE::Crash, "test set-up");
    kv::TypeRegistry::Get().ResetStatics();
    EXPECT_TRUE(GameStates::States.empty());
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 1);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
}

// Content files and scenarios name enumeration values; the numbers are a
// contract with stored scenes, so names must map to exactly these.
TEST(Enumerations, NamesMapToTheirNumbers) {
    struct Case {
        const char* type;
        const char* name;
        int value;
    } cases[] = {{"GAME_STATE", "TRAIN_SELECTION", 4},
                 {"GAME_STATE", "LEVEL_COMPLETE", 9},
                 {"eGAME_STATE", "GamePlay", 1},
                 {"eGAME_STATE", "None", 12},
                 {"e_CAMERA_MODE", "BridgeView_2", 9},
                 {"eTRIGGER_STATE", "TrainSignalAlertExitMP", 18},
                 {"e_TRAIN_SIGNAL", "Yellow", 2},
                 {"e_INSTRUCTION_STATE", "Reverse", 15},
                 {"e_INSTRUCTION_TRIGGER", "NoTrigger", 6},
                 {"ePATTERN_GENERATION", "levels", 2}};
    for (const Case& c : cases) {
        const kv::EnumInfo* info = kv::TypeRegistry::Get().FindEnum(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        int v = -1;
        EXPECT_TRUE(info->ValueOf(c.name, &v)) << c.name;
        EXPECT_EQ(v, c.value) << c.type << "." << c.name;
    }
}

}  // namespace
}  // namespace kovalane
