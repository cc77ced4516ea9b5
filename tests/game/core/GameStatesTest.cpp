/*
 * Checks the page states, the run state and the enumeration names that stored content relies on.
 * The GameStatesTest cases drive static members of GameStates and GlobalVariables and read them
 * back, along with the log. Those statics outlive a test, so the fixture resets them through the
 * type registry on both sides of each case. The Enumerations tests change nothing: one holds
 * chosen names to fixed numbers, the other compares whole registered tables with the declarations.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/TweenSettings.h"
#include "engine/ui/UiDrawList.h"
#include "game/core/GameStates.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {
namespace {

class GameStatesTest : public ::testing::Test {
protected:
    void SetUp() override { kv::TypeRegistry::Get().ResetStatics(); }
    // Handlers registered by a test may capture its local variables by reference, so they must not
    // stay registered for a later test to call.
    void TearDown() override { kv::TypeRegistry::Get().ResetStatics(); }
};

// Switching to a state only selects its handler into _currentState; running it is left to the
// caller. The second registration for the same state is dropped, so the one explicit call raises
// first and leaves second at 0.
TEST_F(GameStatesTest, TheFirstRegistrationWinsAndNothingIsCalled) {
    int first = 0, second = 0;
    GameStates::RegisterStates(GAME_STATE::STORE_PAGE, [&] { ++first; });
    GameStates::RegisterStates(GAME_STATE::STORE_PAGE, [&] { ++second; });
    GameStates::SetCurrentStateTO(GAME_STATE::STORE_PAGE);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::STORE_PAGE);
    EXPECT_EQ(first + second, 0);
    // Stops the test here if no handler was selected, since the next line would call an empty one.
    ASSERT_TRUE(GameStates::_currentState);
    GameStates::_currentState();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// Neither state has a handler after the fixture's reset, so a switch must record the current and
// previous state even when nothing is registered for them.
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
    // Counted after the set-up change, which logs a line of its own; only the two Pause changes
    // may add to the count.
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

// The reset brings back starting values and not plain zeros: the level goes from 7 to 1, and the
// run state from Crash to InitialDelay.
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
        // No row expects -1, so a lookup that fails to write its result cannot match by chance.
        int v = -1;
        EXPECT_TRUE(info->ValueOf(c.name, &v)) << c.name;
        EXPECT_EQ(v, c.value) << c.type << "." << c.name;
    }
}

// The registry reads each enumeration's names from its declaration: every
// enumerator is registered under its own name with its own number, and no
// other name is.
template <class E>
void ExpectRegisteredAsDeclared(const char* type,
                                std::initializer_list<std::pair<E, const char*>> some) {
    const kv::EnumInfo* info = kv::TypeRegistry::Get().FindEnum(type);
    // A fatal check inside a helper leaves only the helper, so the calling test still goes on to
    // its next enumeration.
    ASSERT_NE(info, nullptr) << type;
    const auto& table = kv::EnumTableOf<E>();
    // Equal sizes close the other direction: the loop below finds every declared name in the
    // registry, and with the same count there is no room for an extra one.
    EXPECT_EQ(info->values.size(), table.entries.size()) << type;
    for (const kv::EnumEntry& e : table.entries) {
        int v = -1;
        EXPECT_TRUE(info->ValueOf(e.name, &v)) << type << "." << e.name;
        EXPECT_EQ(v, e.value) << type << "." << e.name;
    }
    // The pairs written by hand tie real enumerators to their text and test the way back from
    // number to name. Without them the registry and the table could agree with each other on a
    // wrong name.
    for (const auto& [value, name] : some) {
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(info->NameOf(static_cast<int>(value)), name) << type;
        EXPECT_EQ(kv::EnumNameOf(value), name) << type;
    }
}

// The pairs are only samples, as the helper walks each full table itself. The text must match the
// enumerator letter for letter, as in Accelration, because the registered name is taken from the
// declaration.
TEST(Enumerations, EachIsRegisteredWithTheNamesAndNumbersOfItsDeclaration) {
    ExpectRegisteredAsDeclared<eGAME_STATE>("eGAME_STATE",
                                            {{eGAME_STATE::InitialDelay, "InitialDelay"},
                                             {eGAME_STATE::Rate, "Rate"},
                                             {eGAME_STATE::None, "None"}});
    ExpectRegisteredAsDeclared<eTRIGGER_STATE>(
        "eTRIGGER_STATE", {{eTRIGGER_STATE::HornGateClose, "HornGateClose"},
                           {eTRIGGER_STATE::TrainSignalAlertExitMP, "TrainSignalAlertExitMP"}});
    ExpectRegisteredAsDeclared<e_INSTRUCTION_STATE>(
        "e_INSTRUCTION_STATE", {{e_INSTRUCTION_STATE::Accelration, "Accelration"},
                                {e_INSTRUCTION_STATE::Reverse, "Reverse"}});
    ExpectRegisteredAsDeclared<CAMERA_MODE>("CAMERA_MODE",
                                            {{CAMERA_MODE::InitialView, "InitialView"}});
    // Engine enumerations, one under another name than its type's.
    ExpectRegisteredAsDeclared<kv::Ease>("TweenEase", {{kv::Ease::Punch, "Punch"}});
    ExpectRegisteredAsDeclared<kv::UiShape>("UiShape", {{kv::UiShape::Coin, "Coin"}});
    ExpectRegisteredAsDeclared<kv::TouchPhase>("TouchPhase",
                                               {{kv::TouchPhase::Cancelled, "Cancelled"}});
}

}  // namespace
}  // namespace kovalane
