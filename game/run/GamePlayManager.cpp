// The run controller: set-up, the frame step and the scene exits.
//
// What it is for: from the moment the spawner wakes it until the player
// leaves the scene the run controller owns the run. This file finds the
// heads-up display and the pop-ups, resets the run's counters, starts the
// advert loop and, every frame, reads the controls and shows the speed; it
// also holds the ways out of the scene. The other roles of the same class
// live beside it: GamePlayManager_Driving (throttle, junctions, views),
// _Commands (the dispatcher, pause, exit, invitations, tutorial), _TrackEvents
// (horn, signals, stations, tunnels, crash), _Scoring (experience, stars,
// results) and _Registration (every registered field and method).
// The one decision to know: everything happens on plain fields that the
// train, the controls and the track read and write the same frame; there is
// no message queue.
// What it never does: move the train itself; it only publishes values.

#include "game/run/GamePlayManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/levels/levelselectionNew.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/KeyboardDriving.h"
#include "game/run/LevelData.h"
#include "game/run/internal/RunSupport.h"

namespace kovalane {

using namespace run;

bool GamePlayManager::goingSlow = false;
bool GamePlayManager::goingSpeed = false;
bool GamePlayManager::crowdSnd = false;
int GamePlayManager::normalDirectionDuration = 13;
bool GamePlayManager::InPlayArea = false;

namespace {
kv::LazyInstance<GamePlayManager> sInstance;
}  // namespace

GamePlayManager* GamePlayManager::Instance() {
    return sInstance.Get();
}
void GamePlayManager::SetInstance(GamePlayManager* manager) {
    sInstance.Set(manager);
}

// ---- set-up ---------------------------------------------------------------

void GamePlayManager::OnCreate() {
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;

    FindSceneObjects();
    HidePanel(_LevelComplete);
    HidePanel(_LevelFailed);
    HidePanel(_Pause);
    HidePanel(_ExitPopUp);
    HidePanel(_SharePopUp);
    HidePanel(_RatePopUp);
    HidePanel(_LevelCrashed);
    if (GlobalVariables::isMultiPlayerMode) SetCanvas(_ServerSearchingUI.get(), false);

    // The career builder starts its own count; any other run counts from its first stop.
    if (!IsCareer()) levelManager::stationsreached = 0;
    ShowStationsReached();
    if (IsCareer()) {
        // The star thresholds of the level chosen on the level list page.
        requiredXP1 = levelselectionNew::mi_XP1;
        requiredXP2 = levelselectionNew::mi_XP2;
        requiredXP3 = levelselectionNew::mi_XP3;
    }

    LevelData* data = _scrLevelData.get();
    if (data) GlobalVariables::iCurrentLevel = data->mi_Level;

    GameTimerHandler* timer = GameTimerHandler::Instance();
    if (!GlobalVariables::isMultiPlayerMode && timer) {
        if (IsCareer()) {
            // A career level keeps the time its scene's timer was laid out with.
        } else if (data) {
            const int pattern = NextPatternId();
            if (pattern >= 0 && pattern < static_cast<int>(data->mf_TimeInSec.size()))
                timer->UpdateTime(data->mf_TimeInSec[static_cast<std::size_t>(pattern)]);
        }
    }
    // The tutorial (level 1) runs without a timer.
    if (timer && GlobalVariables::iCurrentLevel != 1) timer->isTimmerUpdate = true;

    isLightsOn = false;
    CheckSoundImage();
    if (kv::Text* t = _rateText.get())
        t->text = "Love Kovalane! Please Rate with 5 stars. It'll help us a lot!";
    if (kv::Text* t = _shareText.get()) t->text = "Love playing Kovalane? Please share.";

    f_DiffInSpeed = 0;
    InGameCoins = 0;
    InGameDistance = 0;
    disableWaringingText();
    if (SoundController* sound = SoundController::Instance()) sound->playTrainCrowd();

    IsInstructionAvlaiable = data && data->mi_Level == 1;

    kv::StartRoutine(*this, ieAdvertLoop());

    // Desktop keys drive every gameplay scene, whether or not it lists them.
    if (kv::World* w = kv::World::Current(); w && !w->FindObjectOfType<KeyboardDriving>(true))
        gameObject().AddComponent<KeyboardDriving>();
}

void GamePlayManager::FindSceneObjects() {
    const bool race = GlobalVariables::isMultiPlayerMode;
    const bool career = IsCareer();
    _scrLevelData = FindComponent<LevelData>("LevelData");
    _gAccelSlider = FindComponent<kv::Slider>("Accelerometer");
    _gDirectionChangeSlider = FindComponent<kv::Slider>("DirectionChangeSlider");
    _WarningText = FindComponent<kv::Text>("WarningText");
    _gSpeed = FindComponent<kv::Text>("SpeedText");
    _SpeedLimitText = FindComponent<kv::Text>("MaxSpeedText");
    _SoundBtn = FindComponent<kv::Image>("Sound");
    _rateText = FindComponent<kv::Text>("RateText");
    _shareText = FindComponent<kv::Text>("ShareText");
    _LevelComplete = FindComponent<ButtonAnims>("LevelComplete");
    _LevelFailed = FindComponent<ButtonAnims>("LevelFailed");
    _Pause = FindComponent<ButtonAnims>("PausePopUp");
    _ExitPopUp = FindComponent<ButtonAnims>("ExitCanvas");
    _RatePopUp = FindComponent<ButtonAnims>("RateCanvas");
    _SharePopUp = FindComponent<ButtonAnims>("ShareCanvas");
    if (ButtonAnims* crashed = FindComponent<ButtonAnims>("LevelCrashed")) _LevelCrashed = crashed;
    if (kv::GameObject* alert = Find("CrashResetAlert")) {
        crashResetAlertText = alert->GetComponent<kv::Text>();
        alert->SetActive(false);
    }
    if (GlobalVariables::iCurrentLevel == 1 ||
        (_scrLevelData.get() && _scrLevelData->mi_Level == 1))
        _TutorialComplete = FindComponent<ButtonAnims>("TutorialComplete");
    if (kv::GameObject* hud = Find("GamePlayUICanvas")) _GamePlayUI = &hud->transform();
    if (race) {
        if (kv::GameObject* o = Find("ServerSearching")) _ServerSearchingUI = &o->transform();
        if (kv::GameObject* o = Find("MapPanel")) _MapUI = &o->transform();
    } else {
        _KMText = FindComponent<kv::Text>("KM-Dist");
    }
    // Every mode counts its stops on the HUD; a career level also shows how many it has.
    _StopsText = FindComponent<kv::Text>("AllStopsText");
    if (career) {
        _XPText = FindComponent<kv::Text>("XPGained");
        _star1 = Find("Star1");
        _star2 = Find("Star2");
        _star3 = Find("Star3");
        _LC_S1 = Find("LC_Star1");
        _LC_S2 = Find("LC_Star2");
        _LC_S3 = Find("LC_Star3");
        for (kv::GameObject* star : {_LC_S1.get(), _LC_S2.get(), _LC_S3.get()})
            if (kv::Image* image = star ? star->GetComponent<kv::Image>() : nullptr)
                image->setEnabled(false);
        _LC_XP = Find("LC_XPEarned");
        _LC_Rewards = Find("LC_RewardEarned");
        _LC_Distance = Find("_LC_Distance");
        _LC_TotalCoins = Find("LC_TotalCoins");
        EmptyText(_LC_XP.get());
        EmptyText(_LC_Rewards.get());
        EmptyText(_LC_TotalCoins.get());
    }
    if (race) {
        _LC_Rewards = Find("LC_RewardEarned");
        _LC_TotalCoins = Find("LC_TotalCoins");
        EmptyText(_LC_Rewards.get());
        EmptyText(_LC_TotalCoins.get());
    } else {
        _LF_Coins = Find("LF_Coins");
        _LF_Distance = Find("LF_Distance");
        if (_LF_Title.get()) {
            _LF_Title = Find("LF_Title");
            EmptyText(_LF_Title.get());
        }
    }
    _LF_TotalCoins = Find("LF_TotalCoins");
    _LC_Heading = Find("LC_Heading");
    _LF_Heading = Find("LF_Heading");
    _LC_Reason = Find("LC_Reason");
    _LF_Reason = Find("LF_Reason");
    EmptyText(_LC_Reason.get());
    EmptyText(_LF_Reason.get());
}

void GamePlayManager::StartGamePlayAfterInitialCameraPos() {
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "opening fly-by over");
    if (GlobalVariables::iCurrentLevel == 1) {
        ChangeInstructionState(e_INSTRUCTION_STATE::CameraButton);
        IsInstructionAvlaiable = true;
    } else {
        ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
        IsInstructionAvlaiable = false;
    }
}

void GamePlayManager::SetVisibleLayer(kv::Transform* layer) {
    SetCanvas(layer, true);
}
void GamePlayManager::SetInviisbleLayer(kv::Transform* layer) {
    SetCanvas(layer, false);
}

void GamePlayManager::CheckSoundImage() {
    const bool muted = kv::Prefs::GetInt(PrefKeys::CheckForSounds, 0) == 1;
    _SoundImgs[muted ? 1 : 0].ApplyTo(_SoundBtn.get());
}

void GamePlayManager::RequestToCounter(kv::GameObject* /*textObject*/, float from, float to,
                                       float time, float delay, std::string OnUpdateProcess) {
    // The callback decides which text shows the value; the text argument is
    // kept for the callers' sake only.
    kv::TweenSettings s;
    s.duration = time;
    s.delay = delay;
    s.ease = kv::Ease::Linear;
    kv::Tween::ValueTo(this, OnUpdateProcess, from, to, s);
}

kv::Routine GamePlayManager::ieAdvertLoop() {
    co_await kv::WaitSeconds{60};
    kv::StartRoutine(*this, ieAdvertLoop());
    AdManager::AskInterstitial();
}

// The endless chain's next pattern id; a scene without a chain runs pattern 0.
int GamePlayManager::NextPatternId() const {
    const PatternManager* chain = PatternManager::Instance();
    return chain ? chain->nextPatternId : 0;
}

// ---- frame step -------------------------------------------------------------

void GamePlayManager::Step() {
    UpdatedSpeed();
    TouchHandler();
    if (IsCareer()) OnUpdatedXPValues();
    OnDirectionChangeSlider();
}

// ---- scene exits --------------------------------------------------------------

void GamePlayManager::LeaveFor(const char* debugLine, int page) {
    kv::Log::Info(debugLine);
    AdManager::AskInterstitial();
    kv::Time::setTimeScale(1);
    kv::StartRoutine(*this, ieRequestToLoadScene("GameUI", page));
}

void GamePlayManager::OnRetryClick() {
    LeaveFor("OnRetryClick", 3);
}
void GamePlayManager::OnNextClick() {
    LeaveFor("OnNextClick", 3);
}
void GamePlayManager::OnHomeClick() {
    LeaveFor("OnHomeClick", 0);
}
void GamePlayManager::OnHomeworldClick() {
    LeaveFor("OnHomeClick", 4);
}

void GamePlayManager::Loadgamefromtutorial() {
    kv::Time::setTimeScale(1);
    kv::Scenes::Load(GlobalVariables::loadScene);
}

void GamePlayManager::OnNextLevelClick() {
    GlobalVariables::iCurrentLevel += 1;
    if (GlobalVariables::iCurrentLevel > GlobalVariables::iTotalLevels)
        GlobalVariables::iCurrentLevel = 1;
    kv::Log::Info(" OnNextLevelClick :" + std::to_string(GlobalVariables::iCurrentLevel));
}

kv::Routine GamePlayManager::ieRequestToLoadScene(std::string sceneName, int mIndex) {
    co_await kv::WaitSeconds{0};
    GlobalVariables::iMenuEnableIndex = mIndex;
    kv::Scenes::Load(sceneName);
}

// ---- reports used by the train and the controls ------------------------------------

void GamePlayManager::SetSpeedLimit(int speedLimit) {
    _SpeedLimitText = FindComponent<kv::Text>("MaxSpeedText");
    if (kv::Text* t = _SpeedLimitText.get()) t->text = std::to_string(speedLimit);
}

void GamePlayManager::disableWaringingText() {
    kv::Text* t = _WarningText.get();
    if (!t) return;
    // A rise still waiting for its delay is dropped with the text.
    kv::Tween::StopAll(&t->gameObject());
    t->text.clear();
    if (auto* rect = t->GetComponent<kv::RectTransform>()) rect->anchoredPosition = kv::Vec2(0, 0);
    // The rise moves the Transform on top of the layout; put it back too, or
    // the next warning would start where this one left the screen.
    t->transform().localPosition = kv::Vec3(0, 0, 0);
}

}  // namespace kovalane
