/*
 * Builds small gameplay scenes in code, starts a run controller in them and checks the state it
 * writes to the HUD, the camera mode, the log and the scene to load. The controller finds its
 * parts by name as it starts, so objects and mode flags have to be in place before RunScene::Start
 * is called. The driving tests then write a speed, a slider value or a flag, run a frame and read
 * the result. Much of the state is static (GlobalVariables, LevelEnabler, GamePlayManager,
 * levelManager), so tests set the values they depend on themselves.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/assembly/levelManager.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/core/PreferenceKeys.h"
#include "game/run/ButtonAnims.h"
#include "game/train/DriveFixture.h"

namespace kovalane::testing {
namespace {

const std::string kContent = std::string(KV_TESTS_DIR) + "/game/run/fixtures/content";

ButtonAnims* Panel(EngineHarness& h, const std::string& name) {
    kv::GameObject* o = h.Make(name);
    o->AddComponent<kv::Canvas>();
    return o->AddComponent<ButtonAnims>();
}

// The parts of a gameplay scene the run controller looks up by name.
struct RunScene {
    // Only builds the scene and does not start the run, which leaves room to add objects or switch
    // modes first. `times` are the level's time limits in seconds, one per pattern.
    explicit RunScene(int level, std::vector<int> times = {90}) {
        data = Make<LevelData>(h, "LevelData", [&](LevelData& d) {
            d.mi_Level = level;
            d.mf_TimeInSec = std::move(times);
        });
        timer = Make<GameTimerHandler>(h, "Timer");
        timer->gameObject().AddComponent<kv::Text>();
        throttle = MakeSlider(h, "Accelerometer", 0, 1);
        junction = MakeSlider(h, "DirectionChangeSlider", -1, 1);
        speed = Make<kv::Text>(h, "SpeedText");
        km = Make<kv::Text>(h, "KM-Dist");
        rate = Make<kv::Text>(h, "RateText");
        pause = Panel(h, "PausePopUp");
        search = h.Make("ServerSearching");
        search->AddComponent<kv::Canvas>();
        alert = Make<kv::Text>(h, "CrashResetAlert");
    }
    // Creates the controller last, once everything it looks up exists. `setup` fills in fields
    // that are not found by name, such as the train or the button images.
    GamePlayManager* Start(const std::function<void(GamePlayManager&)>& setup = {}) {
        gm = MakeRunController(h, setup);
        return gm;
    }
    // The harness is declared first so that it outlives the raw pointers below, which only refer
    // to objects in its world and own nothing.
    EngineHarness h{kContent};
    LevelData* data = nullptr;
    GameTimerHandler* timer = nullptr;
    kv::Slider* throttle = nullptr;
    kv::Slider* junction = nullptr;
    kv::Text* speed = nullptr;
    kv::Text* km = nullptr;
    kv::Text* rate = nullptr;
    ButtonAnims* pause = nullptr;
    kv::GameObject* search = nullptr;
    kv::Text* alert = nullptr;
    GamePlayManager* gm = nullptr;
};

TEST(RunSetUp, AnEndlessRunFindsItsHudHidesThePopUpsAndStartsTheTimer) {
    RunScene s(2, {75, 120});
    s.Start();
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 2);
    EXPECT_EQ(s.gm->_gAccelSlider.get(), s.throttle);
    EXPECT_EQ(s.gm->_KMText.get(), s.km);
    EXPECT_EQ(s.gm->_Pause.get(), s.pause);
    // The two kinds of pop-up are hidden differently: the pause panel stays active with its canvas
    // switched off, while the crash alert's whole object is deactivated.
    EXPECT_FALSE(s.pause->GetComponent<kv::Canvas>()->enabled());
    EXPECT_FALSE(s.alert->gameObject().activeSelf());
    EXPECT_EQ(s.rate->text, "Love Kovalane! Please Rate with 5 stars. It'll help us a lot!");
    EXPECT_TRUE(s.timer->isTimmerUpdate);
    EXPECT_EQ(s.timer->mf_LevelCompleteTimer, 75.f);  // the first pattern's time
    // The readout is minutes and seconds with two digits each: 75 seconds is one minute and 15, so
    // "01:15".
    EXPECT_EQ(s.timer->GetComponent<kv::Text>()->text, "01:15");
    EXPECT_FALSE(s.gm->IsInstructionAvlaiable);
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
    s.gm->StartGamePlayAfterInitialCameraPos();
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::NoInstruction);
}

// Level 1 is the tutorial. Starting the controller already turns instructions on, but the step
// itself is checked only after StartGamePlayAfterInitialCameraPos, where an ordinary run gets
// NoInstruction.
TEST(RunSetUp, TheTutorialRunsWithoutATimerAndStartsAtTheCameraButtonStep) {
    RunScene s(1);
    s.Start();
    EXPECT_FALSE(s.timer->isTimmerUpdate);
    EXPECT_TRUE(s.gm->IsInstructionAvlaiable);
    s.gm->StartGamePlayAfterInitialCameraPos();
    EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
    EXPECT_TRUE(s.gm->IsInstructionAvlaiable);
}

TEST(RunSetUp, ARaceSkipsTheDistanceReadoutAndHidesTheSearchScreen) {
    RunScene s(2);
    // The flag has to be set before Start, since the set-up branches on it.
    GlobalVariables::isMultiPlayerMode = true;
    s.Start();
    // The scene does contain a "KM-Dist" text, so null means that the race passed it over, not
    // that the lookup failed.
    EXPECT_EQ(s.gm->_KMText.get(), nullptr);
    EXPECT_FALSE(s.search->GetComponent<kv::Canvas>()->enabled());
    EXPECT_EQ(s.timer->mf_LevelCompleteTimer, 0.f);  // the race sets its own time
}

TEST(RunSetUp, ACareerRunShowsItsStationCount) {
    RunScene s(4);
    kv::Text* stops = Make<kv::Text>(s.h, "AllStopsText");
    levelManager* builder =
        Make<levelManager>(s.h, "Builder", [](levelManager& b) { b.NumofStations = 3; });
    // The builder has to be published and the career flags set before Start, because the text is
    // written during set-up: one station reached out of three gives "1/3".
    levelManager::SetMee(builder);
    levelManager::LevelMode = true;
    levelManager::stationsreached = 1;
    s.Start();
    EXPECT_EQ(stops->text, "1/3");
}

class Driving : public ::testing::Test {
protected:
    void SetUp() override {
        // The train is built before the controller, because the set-up callback hands it over as
        // the one whose speed is read.
        train = MakeFreeTrain(s.h, 0);  // no wheels: a test sets the speed it reads
        s.Start([&](GamePlayManager& gm) { gm._trainMovementScript = train.train; });
        // The run state is set directly, without the opening camera move, and one frame then runs
        // so that each test begins with the controller already updating.
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        s.h.Frames(1);
    }
    // Level 2 keeps the tutorial's instructions out of these tests; those that need a step turn it
    // on themselves.
    RunScene s{2};
    FreeTrain train;
};

TEST_F(Driving, TheThrottleIsTheSliderUnlessSomethingHoldsIt) {
    struct Case {
        const char* what;
        float slider;
        int direction;
        bool backingAway;
        bool instruction;
        e_INSTRUCTION_STATE step;
        float throttle;
    } cases[] = {
        {"forward", 0.7f, 1, false, false, e_INSTRUCTION_STATE::NoInstruction, 0.7f},
        {"reverse at zero", 0.f, -1, false, false, e_INSTRUCTION_STATE::NoInstruction, 0.f},
        {"reverse", 0.4f, -1, false, false, e_INSTRUCTION_STATE::NoInstruction, 0.4f},
        {"backing away", 0.9f, 1, true, false, e_INSTRUCTION_STATE::NoInstruction, 1.f},
        {"another hint", 0.9f, 1, false, true, e_INSTRUCTION_STATE::Speed, 1.f},
    };
    for (const Case& c : cases) {
        // Each row starts from 1, so the outcome shows who had control: a slider that is obeyed
        // overwrites it (0.7 gives 0.7), while one that is held off leaves the 1 (0.9 still gives
        // 1). A reversed direction alone does not hold the throttle, but `isReverse` or a tutorial
        // step like Speed does.
        s.gm->f_DiffInSpeed = 1;  // what the crash recovery writes
        s.throttle->SetValue(c.slider);
        LevelEnabler::TrainDirection = c.direction;
        s.gm->isReverse = c.backingAway;
        GlobalVariables::mInsState = c.step;
        s.gm->IsInstructionAvlaiable = c.instruction;
        s.h.Frames(1);
        EXPECT_FLOAT_EQ(s.gm->f_DiffInSpeed, c.throttle) << c.what;
    }
}

// The limit is strict: exactly 0.5 keeps the acceleration step, and 0.6 moves on to the brake.
TEST_F(Driving, TheTutorialMovesOnToTheBrakeOnceTheThrottleIsPastHalf) {
    s.gm->ChangeInstructionState(e_INSTRUCTION_STATE::Accelration);
    s.throttle->SetValue(0.5f);
    s.h.Frames(1);
    EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::Accelration);
    s.throttle->SetValue(0.6f);
    s.h.Frames(1);
    EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::Break);
}

TEST_F(Driving, EachRunningSoundStartsOnceAsTheSpeedCrossesItsBand) {
    GamePlayManager::goingSlow = GamePlayManager::goingSpeed = GamePlayManager::crowdSnd = false;
    struct Step {
        float speed;
        bool slow, fast, crowd;
    } steps[] = {
        {50, false, true, false}, {70, false, true, false}, {30, true, false, true},
        {20, true, false, true},  {0, false, false, false}, {0, false, false, false},
    };
    // The flags remember which band has been entered, so 70 after 50 and 20 after 30 change
    // nothing. Dropping from 70 to 30 swaps the fast flag for the slow and crowd ones, and
    // standing still clears all three, ready for the next departure.
    for (const Step& st : steps) {
        train.train->m_fTrainSpeed = st.speed;
        s.h.Frames(1);
        EXPECT_EQ(GamePlayManager::goingSlow, st.slow) << st.speed;
        EXPECT_EQ(GamePlayManager::goingSpeed, st.fast) << st.speed;
        EXPECT_EQ(GamePlayManager::crowdSnd, st.crowd) << st.speed;
    }
}

TEST_F(Driving, TheReadoutShowsTheSpeedAndTurnsToTheWarningColourAboveTheLimit) {
    s.gm->_cColorForNormalText = kv::Color(1, 1, 1, 1);
    s.gm->_cColorForWaringText = kv::Color(1, 0, 0, 1);
    // The limit itself is still allowed: 40 at a limit of 40 keeps the normal colour, and 41 is
    // the first speed shown as a warning.
    train.train->m_iSpeedLimiterValue = 40;
    train.train->m_fTrainSpeed = 40;
    s.h.Frames(1);
    EXPECT_EQ(s.speed->text, "40");
    EXPECT_EQ(s.speed->color, kv::Color(1, 1, 1, 1));
    train.train->m_fTrainSpeed = 41;
    s.h.Frames(1);
    EXPECT_EQ(s.speed->color, kv::Color(1, 0, 0, 1));
}

TEST_F(Driving, InReverseTheReadoutShowsRAndRestCompletesTheReverse) {
    LevelEnabler::TrainDirection = -1;
    // Cleared by hand because it is static. It must stay false while the train still rolls
    // backwards at 3 and turn true only at speed 0.
    LevelEnabler::ReverseDone = false;
    train.train->m_fTrainSpeed = 3;
    s.h.Frames(1);
    EXPECT_EQ(s.speed->text, "R3");
    EXPECT_FALSE(LevelEnabler::ReverseDone);
    train.train->m_fTrainSpeed = 0;
    s.h.Frames(1);
    EXPECT_EQ(s.speed->text, "R0");
    EXPECT_TRUE(LevelEnabler::ReverseDone);
}

TEST_F(Driving, AJunctionChoiceMustMatchWhatTheZoneAsksFor) {
    levelManager::LevelMode = true;  // career: the zone names its junction
    kv::GameObject* junction = s.h.Make("Junction");
    // The arrow is a child of the object given to the controller as PathChanger_obj, and its
    // disappearance is the visible sign that a choice was accepted.
    kv::GameObject* arrow = s.h.Make("Arrow", junction);
    s.gm->PathChanger_obj = junction;
    s.gm->ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Left);
    s.junction->SetValue(0.5f);  // right: not what the zone asks
    s.h.Frames(2);
    EXPECT_TRUE(arrow->activeSelf());
    // Negative slider values mean left, and half travel is enough: the slider does not have to
    // reach -1.
    s.junction->SetValue(-0.5f);
    s.h.Frames(1);
    EXPECT_FALSE(arrow->activeSelf());
    // Career requests stay pending; throwing the junction again changes nothing.
    EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
}

TEST_F(Driving, TheViewButtonCyclesDriverStationFullAndFreeHand) {
    const e_CAMERA_MODE cycle[] = {e_CAMERA_MODE::DriverView, e_CAMERA_MODE::StationView,
                                   e_CAMERA_MODE::TrainFullView, e_CAMERA_MODE::FreeHandView,
                                   e_CAMERA_MODE::DriverView};
    // The first press lands on the driver's view, and the fifth shows that the cycle wraps round
    // from the free-hand view.
    for (e_CAMERA_MODE expected : cycle) {
        s.gm->OnButtonClick("CameraButton");
        EXPECT_EQ(GlobalVariables::mCameraMode, expected);
    }
    s.gm->isStaticCamera = true;  // a fixed-camera zone owns the view
    s.gm->OnChangeCameraButtonClick();
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
    s.gm->isStaticCamera = false;
    s.gm->SetCameraBasedOnTag(10);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);
    s.gm->SetCameraBasedOnTag(7);  // no view of its own: the view stays
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);
    // Setting the crash view again while it is already showing does no harm. The button then
    // leaves it for the free-hand view and does not restart the cycle at the driver's view.
    s.gm->SetCameraBasedOnTag(10);
    s.gm->OnChangeCameraButtonClick();
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
}

TEST_F(Driving, TheViewButtonWaitsForItsTurnInTheTutorial) {
    s.gm->ChangeInstructionState(e_INSTRUCTION_STATE::Speed);
    // The current view is saved instead of named, since all that matters is that a press during
    // another step leaves it alone. Once the step is CameraButton, the same press goes through.
    const e_CAMERA_MODE before = GlobalVariables::mCameraMode;
    s.gm->OnButtonClick("CameraButton");
    EXPECT_EQ(GlobalVariables::mCameraMode, before);
    s.gm->ChangeInstructionState(e_INSTRUCTION_STATE::CameraButton);
    s.gm->OnButtonClick("CameraButton");
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
}

TEST(RunExits, EachExitLeavesForItsMenuPageWithGameTimeRunning) {
    struct Case {
        const char* what;
        void (GamePlayManager::*exit)();
        const char* line;
        int page;
    } cases[] = {
        {"retry", &GamePlayManager::OnRetryClick, "OnRetryClick", 3},
        {"next", &GamePlayManager::OnNextClick, "OnNextClick", 3},
        {"home", &GamePlayManager::OnHomeClick, "OnHomeClick", 0},
        {"race home", &GamePlayManager::OnHomeworldClick, "OnHomeClick", 4},
    };
    for (const Case& c : cases) {
        RunScene s(2);
        GamePlayManager* gm = s.Start();
        // Log lines are counted from here, so a line written by an earlier case or by the scene's
        // set-up cannot satisfy the check below.
        const std::size_t mark = kv::Log::TotalLines();
        kv::Time::setTimeScale(0);  // leaving from a pause
        (gm->*c.exit)();
        // The time scale must be back at 1 as soon as the exit returns, before any frame has run;
        // otherwise the menu would open with game time stopped.
        EXPECT_EQ(kv::Time::timeScale(), 1.f) << c.what;
        // Both home exits log "OnHomeClick", so only the page number, 0 or 4, tells them apart.
        EXPECT_TRUE(LogHasSince(mark, c.line)) << c.what;
        // The scene change is not expected at once, so a few frames run before the active scene is
        // read.
        s.h.Frames(3);
        EXPECT_EQ(kv::Scenes::ActiveName(), "GameUI") << c.what;
        EXPECT_EQ(GlobalVariables::iMenuEnableIndex, c.page) << c.what;
    }
}

TEST(RunExits, TheTutorialGoesStraightOnToTheChosenMode) {
    RunScene s(1);
    GamePlayManager* gm = s.Start();
    GlobalVariables::loadScene = "GameUI";
    // Page 6 is none of the pages the other exits choose (0, 3 and 4), so an exit that wrote its
    // own page here would be noticed.
    GlobalVariables::iMenuEnableIndex = 6;
    kv::Time::setTimeScale(0);
    gm->Loadgamefromtutorial();
    s.h.Frames(2);
    EXPECT_EQ(kv::Scenes::ActiveName(), "GameUI");
    EXPECT_EQ(GlobalVariables::iMenuEnableIndex, 6);  // no menu page is chosen
    EXPECT_EQ(kv::Time::timeScale(), 1.f);
}

TEST(LevelEnabler, ItsCreationPutsTheTrainForwardAndMarksTheGameplayScene) {
    EngineHarness h;
    // Each static starts at the opposite of what creation should leave, so a value that merely
    // stayed as it was would fail.
    LevelEnabler::TrainDirection = -1;
    LevelEnabler::ReverseDone = true;
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    const std::size_t mark = kv::Log::TotalLines();
    LevelEnabler* enabler = Make<LevelEnabler>(h, "LevelEnabler");
    EXPECT_EQ(LevelEnabler::mee(), enabler);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    EXPECT_FALSE(LevelEnabler::ReverseDone);
    EXPECT_TRUE(enabler->dollerbutonactive);
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
    EXPECT_TRUE(LogHasSince(mark, "Free Mode"));
}

TEST(RunSetUp, TheSoundButtonShowsTheStoredMuteSwitch) {
    for (int muted : {0, 1}) {
        RunScene s(2);
        // The stored switch picks the image by index: 0 is sound on and shows the first, 1 is
        // muted and shows the second. It is written before Start, which applies it to the button
        // named "Sound".
        kv::Prefs::SetInt(PrefKeys::CheckForSounds, muted);
        kv::Image* button = Make<kv::Image>(s.h, "Sound");
        s.Start([](GamePlayManager& gm) {
            gm._SoundImgs[0].color = kv::Color(0, 1, 0, 1);
            gm._SoundImgs[1].color = kv::Color(1, 0, 0, 1);
        });
        EXPECT_EQ(button->color, muted ? kv::Color(1, 0, 0, 1) : kv::Color(0, 1, 0, 1)) << muted;
    }
}

TEST(RunExits, TheNextLevelWrapsAfterTheLastOne) {
    EngineHarness h;
    GamePlayManager* gm = MakeRunController(h);
    // Starting at 9 covers both an ordinary step, to 10, and the wrap from the last level back to
    // 1, as levels count from 1 and not from 0.
    GlobalVariables::iCurrentLevel = 9;
    gm->OnNextLevelClick();
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 10);
    gm->OnNextLevelClick();
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 1);
}

}  // namespace
}  // namespace kovalane::testing
