// The run controller.
//
// What it is for: from the moment the spawner wakes it until the player
// leaves the scene it owns the run: it finds the heads-up display and the
// pop-ups, publishes the throttle and brake the train reads, shows the speed,
// chooses the running sound, applies junction choices and cycles the views.
// The one decision to know: everything happens on plain fields that the train,
// the controls and the track read and write the same frame; there is no
// message queue. Parts of the run that other work fills in (track events,
// scoring, pop-ups, adverts, race lookups) are small seams here that do
// nothing yet, so the calls are already in the right places.
// What it never does: move the train itself; it only publishes values.

#include "game/run/GamePlayManager.h"

#include "game/assembly/PatternManager.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/assembly/levelManager.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/KeyboardDriving.h"
#include "game/run/LevelData.h"
#include "game/run/LevelEnabler.h"
#include "game/train/TrainMovementScript.h"
#include "game/train/internal/ForeignFields.h"
#include "game/core/GameManager.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/tutorial/InstructionHandler.h"

namespace kovalane {

bool GamePlayManager::goingSlow = false;
bool GamePlayManager::goingSpeed = false;
bool GamePlayManager::crowdSnd = false;
int GamePlayManager::normalDirectionDuration = 13;
bool GamePlayManager::InPlayArea = false;

namespace {

kv::LazyInstance<GamePlayManager> sInstance;

bool IsCareer() {
    return !GlobalVariables::isMultiPlayerMode && levelManager::LevelMode;
}

// The HUD and pop-ups are named objects; some start hidden, so look at
// inactive ones too when no active one carries the name.
kv::GameObject* Find(const char* name) {
    kv::World* world = kv::World::Current();
    if (!world) return nullptr;
    if (kv::GameObject* o = world->FindByName(name)) return o;
    return world->FindByPath(name, true);
}

template <class T>
T* FindComponent(const char* name) {
    kv::GameObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

void EmptyText(kv::GameObject* o) {
    if (kv::Text* t = o ? o->GetComponent<kv::Text>() : nullptr) t->text.clear();
}

void SetCanvas(kv::Transform* layer, bool on) {
    if (!layer) return;
    if (kv::Canvas* c = layer->gameObject().GetComponent<kv::Canvas>()) c->setEnabled(on);
}

void HidePanel(const kv::Ref<ButtonAnims>& panel) {
    if (ButtonAnims* p = panel.get()) SetCanvas(&p->transform(), false);
}

const char* DirectionName(eDIRECTION_TO_CHANGE d) {
    switch (d) {
        case eDIRECTION_TO_CHANGE::Left:
            return "Left";
        case eDIRECTION_TO_CHANGE::Right:
            return "Right";
        default:
            return "None";
    }
}

// View button index -> camera view.
bool ViewOfIndex(int index, e_CAMERA_MODE* mode) {
    switch (index) {
        case 0:
            *mode = e_CAMERA_MODE::FreeHandView;
            return true;
        case 1:
            *mode = e_CAMERA_MODE::DriverView;
            return true;
        case 2:
            *mode = e_CAMERA_MODE::StationView;
            return true;
        case 3:
            *mode = e_CAMERA_MODE::TrainFullView;
            return true;
        case 10:
            *mode = e_CAMERA_MODE::CrashView;
            return true;
        default:
            return false;
    }
}

void RetargetCamera() {
    if (CameraSmoothFollowWithRotation* rig = CameraSmoothFollowWithRotation::Instance())
        rig->SetTargetForCameraToFollow();
}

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

    if (IsCareer()) {
        const levelManager* builder = levelManager::mee();
        if (kv::Text* stops = _StopsText.get())
            stops->text = std::to_string(levelManager::stationsreached) + "/" +
                          std::to_string(builder ? builder->NumofStations : 0);
        // The star thresholds come from the level list page's chosen level,
        // which fills requiredXP1..3 once it exists.
    }

    LevelData* data = _scrLevelData.get();
    if (data) GlobalVariables::iCurrentLevel = data->mi_Level;

    GameTimerHandler* timer = GameTimerHandler::Instance();
    if (!GlobalVariables::isMultiPlayerMode && timer) {
        if (IsCareer()) {
            // A career level's time comes from the level list page's time
            // table for the chosen level, which sets it once that page exists.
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
    if (career) {
        _StopsText = FindComponent<kv::Text>("AllStopsText");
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
        EmptyText(_LC_XP.get());
        EmptyText(_LC_Rewards.get());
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
}

void GamePlayManager::StartGamePlayAfterInitialCameraPos() {
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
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
    ShowInterstitial();
}

void GamePlayManager::ShowInterstitial() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

// The pattern chain's next pattern id; the first pattern until the chain exists.
int GamePlayManager::NextPatternId() const {
    // The endless chain's next pattern; a scene without a chain runs pattern 0.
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
    ShowInterstitial();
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

// ---- driving input, speed readout, views ----------------------------------------

void GamePlayManager::TouchHandler() {
    OnAccelerometerSlider();
}

void GamePlayManager::OnAccelerometerSlider() {
    kv::Slider* slider = _gAccelSlider.get();
    if (isTutorialCompletePopUpShow || !slider || isReverse) return;
    if (IsInstructionAvlaiable && GlobalVariables::mInsState != e_INSTRUCTION_STATE::Accelration)
        return;
    f_DiffInSpeed = slider->value;
    // Backing up never takes a negative throttle from the slider.
    if (LevelEnabler::TrainDirection == -1 && slider->value <= 0) f_DiffInSpeed = 0;
    if (IsInstructionAvlaiable && f_DiffInSpeed > 0.5f)
        ChangeInstructionState(e_INSTRUCTION_STATE::Break);
}

void GamePlayManager::UpdatedSpeed() {
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) return;
    // In a race the progress pointer advances here once the race map exists.
    const float s = train->m_fTrainSpeed;
    SoundController* sound = SoundController::Instance();
    if (s >= 50 && !goingSpeed) {
        if (sound) sound->TrainFastSound();
        goingSpeed = true;
        goingSlow = false;
    } else if (s >= 1 && s <= 49 && !goingSlow) {
        if (sound) sound->TrainSlowSound();
        goingSlow = true;
        goingSpeed = false;
        crowdSnd = true;
    } else if (s <= 0 && crowdSnd) {
        crowdSnd = false;
        if (sound) sound->playTrainidle();
        goingSlow = false;
        goingSpeed = false;
    }
    const int whole = static_cast<int>(s);
    if (kv::Text* text = _gSpeed.get()) {
        if (LevelEnabler::TrainDirection == 1)
            text->text = std::to_string(whole);
        else
            text->text = "R" + std::to_string(whole);
        text->color = s > static_cast<float>(train->m_iSpeedLimiterValue) ? _cColorForWaringText
                                                                          : _cColorForNormalText;
    }
    // At rest in reverse: the reverse is complete and the train may back.
    if (LevelEnabler::TrainDirection != 1 && whole == 0) LevelEnabler::ReverseDone = true;
}

void GamePlayManager::OnDirectionChangeSlider() {
    if (isTutorialCompletePopUpShow || mDirectionToChange == eDIRECTION_TO_CHANGE::None) return;
    kv::Slider* slider = _gDirectionChangeSlider.get();
    if (!slider) return;
    if (slider->value > 0.1f)
        CalculateDirectionChange(eDIRECTION_TO_CHANGE::Right, false);
    else if (slider->value < -0.1f)
        CalculateDirectionChange(eDIRECTION_TO_CHANGE::Left, false);
}

void GamePlayManager::OnDirectionChnageSliderClick() {
    OnDirectionChangeSlider();
}

void GamePlayManager::CalculateDirectionChange(eDIRECTION_TO_CHANGE swipedDirection, bool fromAI) {
    if (swipedDirection != mDirectionToChange) return;
    if (!GlobalVariables::isMultiPlayerMode && levelManager::LevelMode) {
        // Career: throw the junction of this zone. The request stays pending;
        // throwing a thrown junction again changes nothing.
        if (kv::GameObject* junction = PathChanger_obj.get()) {
            detail::CallMethod(detail::FindComponentByTypeName(*junction, "TrackChangeHandler"),
                               "OnChangeTrackClick");
            if (!junction->children().empty()) junction->children().front()->SetActive(false);
        }
        return;
    }
    // Endless: the pattern chain's junction list of the current pattern, and
    // in a race the theme's junction lists, are walked here once those exist;
    // until then no junction is known, so the request stays pending.
    (void)fromAI;
}

void GamePlayManager::ChangeAIDirection(eDIRECTION_TO_CHANGE dir) {
    kv::Log::Info(std::string("--:ChangeAIDirection:=") + DirectionName(dir));
    CalculateDirectionChange(dir, true);
}

void GamePlayManager::ResetDirectionChangeValue(eDIRECTION_TO_CHANGE changeInDirection) {
    mDirectionToChange = changeInDirection;
}

void GamePlayManager::RequestToResetDirectionChangeValue() {
    mi_DirectionChangeArrayVal = 0;
    if (PatternManager* chain = PatternManager::Instance()) chain->ApplySky(chain->nextPatternId);
}

void GamePlayManager::OnChangeCameraButtonClick() {
    if (isStaticCamera) return;  // a fixed-camera zone owns the view
    iCameraCurrentView += 1;
    if (iCameraCurrentView > 3) iCameraCurrentView = 0;
    e_CAMERA_MODE mode;
    if (ViewOfIndex(iCameraCurrentView, &mode)) GlobalVariables::mCameraMode = mode;
    RetargetCamera();
}

void GamePlayManager::SetCameraBasedOnTag(int tag) {
    iCameraCurrentView = tag;
    e_CAMERA_MODE mode;
    if (ViewOfIndex(tag, &mode)) GlobalVariables::mCameraMode = mode;
    RetargetCamera();
}

// ---- reports used by the train and the controls ------------------------------------

void GamePlayManager::SetSpeedLimit(int speedLimit) {
    _SpeedLimitText = FindComponent<kv::Text>("MaxSpeedText");
    if (kv::Text* t = _SpeedLimitText.get()) t->text = std::to_string(speedLimit);
}

void GamePlayManager::disableWaringingText() {
    kv::Text* t = _WarningText.get();
    if (!t) return;
    t->text.clear();
    if (auto* rect = t->GetComponent<kv::RectTransform>()) rect->anchoredPosition = kv::Vec2(0, 0);
}

// The horn zone's reward (or penalty) is decided here with the track events.
void GamePlayManager::OnHornClick() {}
// The station stop (view, doors, passengers, counters) arrives with the track events.
void GamePlayManager::OnStationStop() {}
// The experience timer and the stars arrive with the scoring.
void GamePlayManager::OnUpdatedXPValues() {}
// The end of a failed run (verdict, result pop-up) arrives with the scoring.
void GamePlayManager::OnLevelFailed() {}
// The track-events work fills these: rewards, penalties, cameras and the crash dialog.
void GamePlayManager::OnResetHornBool(bool) {}
void GamePlayManager::OnSignalBroke() {}
void GamePlayManager::OnSignalBrokeMP() {}
void GamePlayManager::OnTunnelEnterTrain(bool) {}
void GamePlayManager::OnStaticCameraEntry(kv::Transform*) {}
void GamePlayManager::OnStaticCameraExit() {}
void GamePlayManager::OnLevelCrashed() {}
void GamePlayManager::SetWarningText(std::string, kv::Color, int) {}
void GamePlayManager::StartCountDown() {}

// ---- commands, pop-ups and the tutorial flow

namespace {

// The crash continue's reward code; a video asked for with no code grants nothing.
constexpr int kCrashContinueReward = 6;
constexpr int kNoReward = 0;

void Click() {
    if (SoundController* sound = SoundController::Instance()) sound->OnButtonClick();
}

void AskForVideo(int rewardCode) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->rewardnum = rewardCode;
    ads->ShowRewarded();
}

// The crash dialog's "no thanks": the failure after a crash is final.
void FailAfterCrash() {
    if (TrainCollisionHandler* handler = TrainCollisionHandler::mee())
        handler->lFailCall();
    else if (GamePlayManager* gm = GamePlayManager::Instance())
        gm->OnLevelFailed();
}

// Showing a panel: its canvas first, then its elements play in; hiding the
// other way round, so nothing animates on a canvas that is not drawn.
void ShowPanel(GamePlayManager& gm, const kv::Ref<ButtonAnims>& panel) {
    ButtonAnims* p = panel.get();
    if (!p) return;
    gm.SetVisibleLayer(&p->transform());
    p->CallAllAnims();
}

void ClosePanel(GamePlayManager& gm, const kv::Ref<ButtonAnims>& panel) {
    ButtonAnims* p = panel.get();
    if (!p) return;
    gm.SetInviisbleLayer(&p->transform());
    p->ReverseAll();
}

kv::Transform* LayerOf(const kv::Ref<ButtonAnims>& panel) {
    ButtonAnims* p = panel.get();
    return p ? &p->transform() : nullptr;
}

bool CanvasOn(const kv::Ref<ButtonAnims>& panel) {
    ButtonAnims* p = panel.get();
    kv::Canvas* c = p ? p->gameObject().GetComponent<kv::Canvas>() : nullptr;
    return c && c->enabled();
}

}  // namespace

void GamePlayManager::OnButtonClick(std::string str) {
    const auto* states = kv::EnumSlot<eGAME_STATE>::info;
    const auto* steps = kv::EnumSlot<e_INSTRUCTION_STATE>::info;
    const char* state = states ? states->NameOf(static_cast<int>(GlobalVariables::mGameState)) : "";
    const char* step = steps ? steps->NameOf(static_cast<int>(GlobalVariables::mInsState)) : "";
    kv::Log::Info(std::string(state ? state : "") + " : " + str + " : " +
                  (IsInstructionAvlaiable ? "True" : "False") + " : " + (step ? step : ""));
    if (isTutorialCompletePopUpShow) return;
    const auto ins = GlobalVariables::mInsState;
    const bool free = !IsInstructionAvlaiable;
    switch (GlobalVariables::mGameState) {
        case eGAME_STATE::GamePlay:
            if (str == "CameraButton") {
                if (!free && ins != e_INSTRUCTION_STATE::CameraButton) return;
                Click();
                if (!free) CameraHintStep();
                OnChangeCameraButtonClick();
            } else if (str == "Horn") {
                if (!free && ins != e_INSTRUCTION_STATE::Horn) return;
                OnHornClick();
            } else if (str == "InsOkButton") {
                Click();
                StepOnInstructionOk(true);
            } else if (!free) {
                return;  // the other controls wait until the lesson is over
            } else if (str == "PauseButton") {
                EnablePausePopUp();
                Click();
            } else if (str == "Light") {
                isLightsOn = !isLightsOn;
                Click();
                if (TrainMovementScript* train = _trainMovementScript.get()) train->SetLights(isLightsOn);
            } else if (str == "ReverseBtn") {
                Click();
                AskForVideo(kCrashContinueReward);
            } else if (str == "CloseCrash") {
                FailAfterCrash();
            } else if (str == "VeltoBackButton") {
                Click();
                OnBackCommand();
            }
            break;
        case eGAME_STATE::LevelComplete:
            if (str == "Retry") {
                OnRetryClick();
                Click();
            } else if (str == "Home") {
                OnHomeClick();
                Click();
            } else if (str == "Share") {
                kv::Log::Info("share clicked ");
                Click();
                OnShareButtonInPopUpClick();
            } else if (str == "RewardVideo") {
                Click();
                AskForVideo(kNoReward);
            } else if (str == "MoreGames" || str == "VeltoBackButton") {
                Click();  // the exit pop-up never opens over a result
            }
            break;
        case eGAME_STATE::LevelFailed:
            if (str == "Retry") {
                Click();
                OnRetryClick();
            } else if (str == "Home") {
                OnHomeClick();
                Click();
            } else if (str == "MoreGames" || str == "VeltoBackButton") {
                Click();
            }
            break;
        case eGAME_STATE::Pause:
            PauseCommand(str);
            break;
        case eGAME_STATE::Instruction:
            if (str == "InsOkButton") {
                Click();
                CloseInstructionHint();
            } else if (str == "Halt") {
                Click();
                kv::Time::setTimeScale(1);
                kv::Log::Info("Halt");
                CloseInstructionHint();
            }
            break;
        case eGAME_STATE::ExitPopUp:
            if (str == "VeltoBackButton") {
                Click();
                // Opened during play, the panel stays until PlayOn or Exit.
                if (!InPlayArea) OnPlayOnClick();
            } else if (str == "Exit") {
                if (InPlayArea) ShowFailRef();
            } else if (str == "PlayOn") {
                if (InPlayArea)
                    CloseExit();
                else
                    OnPlayOnClick();
                Click();
            }
            break;
        case eGAME_STATE::Share:
            if (str == "Share") {
                Click();
                OnShareButtonInPopUpClick();
            } else if (str == "Cancel" || str == "VeltoBackButton") {
                Click();
                OnShareCancelClick();
            }
            break;
        case eGAME_STATE::Rate:
            if (str == "Rate" || str == "Cancel" || str == "Later" || str == "VeltoBackButton") {
                Click();
                CloseRatePopUp();
            }
            break;
        default:
            break;  // opening, station stops and the pause's first 0.8 s take no commands
    }
}

void GamePlayManager::PauseCommand(const std::string& str) {
    if (str == "Resume") {
        Click();
        ClosePausePopUp();
    } else if (str == "Retry") {
        Click();
        OnRetryClick();
    } else if (str == "Sound") {
        Click();
        if (SoundController* sound = SoundController::Instance()) sound->ChangeSoundState();
        CheckSoundImage();
    } else if (str == "Home") {
        Click();
        OnHomeClick();
    } else if (str == "MoreGames") {
        Click();
    }
}

void GamePlayManager::OnBackCommand() {
    OnShowExitPopUp(eGAME_STATE::GamePlay);
}

// ---- pause

void GamePlayManager::EnablePausePopUp() {
    const kv::Transform* parent = transform().parent();
    kv::Log::Info(gameObject().name() + " : " + (parent ? parent->gameObject().name() : std::string()));
    if (ButtonAnims* pause = _Pause.get()) pause->CallAllAnims();
    SetVisibleLayer(LayerOf(_Pause));
    SetInviisbleLayer(_GamePlayUI.get());
    if (GlobalVariables::isMultiPlayerMode) SetInviisbleLayer(_MapUI.get());
    // The panel takes 0.8 s to play in; meanwhile Station holds the train and
    // every control, so nothing slips through before time stops.
    GlobalVariables::mGameState = eGAME_STATE::Station;
    _ExitState = static_cast<int>(eGAME_STATE::Pause);
    Invoke("SetDelayOnPause", 0.8);
}

void GamePlayManager::OnPauseClick() {
    EnablePausePopUp();
}

void GamePlayManager::SetDelayOnPause() {
    kv::Time::setTimeScale(0);
    GlobalVariables::mGameState = static_cast<eGAME_STATE>(_ExitState);
}

void GamePlayManager::ClosePausePopUp() {
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    kv::Time::setTimeScale(1);
    SetVisibleLayer(_GamePlayUI.get());
    if (GlobalVariables::isMultiPlayerMode) SetVisibleLayer(_MapUI.get());
    ClosePanel(*this, _Pause);
    ShowInterstitial();
}

// ---- exit confirmation

void GamePlayManager::OnShowExitPopUp(eGAME_STATE state) {
    if (state == eGAME_STATE::LevelComplete || state == eGAME_STATE::LevelFailed) return;
    _ExitState = static_cast<int>(state);
    SetVisibleLayer(LayerOf(_ExitPopUp));
    InPlayArea = false;
    if (state == eGAME_STATE::GamePlay) {
        InPlayArea = true;
        Invoke("makedelaypause", 0.5);
    }
    GlobalVariables::mGameState = eGAME_STATE::ExitPopUp;
    if (ButtonAnims* exit = _ExitPopUp.get()) exit->CallAllAnims();
    kv::Log::Info(std::string("Exit pop up --- ") + (InPlayArea ? "True" : "False"));
}

void GamePlayManager::makedelaypause() {
    kv::Time::setTimeScale(0);
}

void GamePlayManager::CloseExit() {
    // An answer inside the first half second must not be followed by the
    // pending stop, or the run would go on frozen with no panel to resume it.
    CancelInvoke("makedelaypause");
    ClosePanel(*this, _ExitPopUp);
    InPlayArea = false;
    kv::Time::setTimeScale(1);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
}

void GamePlayManager::OnPlayOnClick() {
    ClosePanel(*this, _ExitPopUp);
    if (_ExitState == static_cast<int>(eGAME_STATE::LevelFailed)) {
        SetVisibleLayer(LayerOf(_LevelFailed));
        GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    } else if (_ExitState == static_cast<int>(eGAME_STATE::LevelComplete)) {
        SetVisibleLayer(LayerOf(_LevelComplete));
        GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    }
}

void GamePlayManager::ShowFailRef() {
    CancelInvoke("makedelaypause");  // the failure pop-up's own timers need game time
    kv::Time::setTimeScale(1);
    ClosePanel(*this, _ExitPopUp);
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    mb_isLevelWin = false;
    OnLevelFailed();
    // Leaving during play ends on the failure pop-up, like any lost run.
    EnableLevelFailedPopUp();
    if (!CanvasOn(_LevelFailed)) {
        InPlayArea = false;
        ShowPanel(*this, _LevelFailed);
        SetInviisbleLayer(_GamePlayUI.get());
        _ExitState = static_cast<int>(eGAME_STATE::LevelFailed);
    }
}

void GamePlayManager::OnExitClick() {}

// ---- share and rate invitations

void GamePlayManager::CheckForRateOrSharePopUp() {
    int counter = kv::Prefs::GetInt(PrefKeys::iShareRateCounter) + 1;
    if (GameManager* profile = GameManager::Instance()) counter = ++profile->iShareRateCounter;
    kv::Prefs::SetInt(PrefKeys::iShareRateCounter, counter);
    RequestToCheckShareRatePopUp();
}

void GamePlayManager::RequestToCheckShareRatePopUp() {
    if (IsCareer()) return;
    const GameManager* profile = GameManager::Instance();
    const int n = profile ? profile->iShareRateCounter : kv::Prefs::GetInt(PrefKeys::iShareRateCounter);
    if (n == 0) return;
    // Share wins over rate where both fall due (15th, 30th, ...); a player who
    // has shared gets no invitation at all on those results.
    if (n % 5 == 0)
        OnSharePopUp();
    else if (n % 3 == 0)
        OnShowRatePopUp();
}

void GamePlayManager::OnSharePopUp() {
    const int shared = kv::Prefs::GetInt(PrefKeys::DoneWithSharing);
    kv::Log::Info("share check----- " + std::to_string(shared));
    if (shared == 1) return;
    ShowPanel(*this, _SharePopUp);
    SetInviisbleLayer(LayerOf(mb_isLevelWin ? _LevelComplete : _LevelFailed));
    GlobalVariables::mGameState = eGAME_STATE::Share;
}

void GamePlayManager::OnShowRatePopUp() {
    ShowPanel(*this, _RatePopUp);
    SetInviisbleLayer(LayerOf(mb_isLevelWin ? _LevelComplete : _LevelFailed));
    GlobalVariables::mGameState = eGAME_STATE::Rate;
}

namespace {
// Closing an invitation puts the result pop-up it covered back.
void BackToResult(GamePlayManager& gm, const kv::Ref<ButtonAnims>& invitation) {
    gm.SetVisibleLayer(LayerOf(gm.mb_isLevelWin ? gm._LevelComplete : gm._LevelFailed));
    ClosePanel(gm, invitation);
    GlobalVariables::mGameState = gm._ExitState == static_cast<int>(eGAME_STATE::LevelComplete)
                                      ? eGAME_STATE::LevelComplete
                                      : eGAME_STATE::LevelFailed;
}
}  // namespace

void GamePlayManager::CloseRatePopUp() {
    BackToResult(*this, _RatePopUp);
}
void GamePlayManager::OnRateClick() {
    CloseRatePopUp();
}
void GamePlayManager::OnCancelRateClick() {
    CloseRatePopUp();
}
void GamePlayManager::OnLaterClick() {
    CloseRatePopUp();
}

void GamePlayManager::OnShareButtonInPopUpClick() {
    kv::Prefs::SetInt(PrefKeys::DoneWithSharing, 1);
    kv::Log::Info("share clicked " + std::to_string(kv::Prefs::GetInt(PrefKeys::DoneWithSharing)));
    OnShareCancelClick();
}

void GamePlayManager::OnShareCancelClick() {
    BackToResult(*this, _SharePopUp);
}

// ---- the tutorial flow

void GamePlayManager::ChangeInstructionState(e_INSTRUCTION_STATE mState) {
    GlobalVariables::mInsState = mState;
    if (InstructionHandler* overlay = InstructionHandler::Instance()) overlay->ChangeInstructionState();
    IsInstructionAvlaiable = mState != e_INSTRUCTION_STATE::NoInstruction;
}

void GamePlayManager::SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE insState) {
    if (insState == e_INSTRUCTION_STATE::ChangeDirection_Left ||
        insState == e_INSTRUCTION_STATE::ChangeDirection_Right) {
        GlobalVariables::mInsSubState = insState;
        insState = e_INSTRUCTION_STATE::ChangeDirection;
    }
    _ExitState = static_cast<int>(eGAME_STATE::Instruction);
    ChangeInstructionState(insState);
    Invoke("SetDelayOnPause", 0.2);
}

void GamePlayManager::OnInstructionOkButtonClick(e_INSTRUCTION_STATE mNextState) {
    if (mNextState == e_INSTRUCTION_STATE::NoInstruction) kv::Time::setTimeScale(1);
    GlobalVariables::mInsState = mNextState;
    ChangeInstructionState(mNextState);
}

void GamePlayManager::CloseInstructionHint() {
    kv::Time::setTimeScale(1);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
}

void GamePlayManager::CameraHintStep() {
    using S = e_INSTRUCTION_STATE;
    if (GlobalVariables::mInsSubState == S::CameraFreeHandMode) {
        // First press: the lesson stays, with the "tap again" line.
        GlobalVariables::mInsSubState = S::CameraDriverMode;
        ChangeInstructionState(S::CameraButton);
        return;
    }
    iCameraCurrentView = 3;  // the view change that follows lands on the free view
    GlobalVariables::mInsSubState = S::CameraFreeHandMode;
    ChangeInstructionState(S::TimeForLevels);
}

void GamePlayManager::StepOnInstructionOk(bool hornCompletesTutorial) {
    using S = e_INSTRUCTION_STATE;
    switch (GlobalVariables::mInsState) {
        case S::Speed:
            OnInstructionOkButtonClick(S::XpPoints);
            break;
        case S::XpPoints:
            OnInstructionOkButtonClick(S::Accelration);
            break;
        case S::TimeForLevels:
            OnInstructionOkButtonClick(S::SpeedLimit);
            break;
        case S::SpeedLimit:
            OnInstructionOkButtonClick(S::Speed);
            break;
        case S::Horn:
            if (hornCompletesTutorial) ShowTutorialComplete();
            break;
        default:
            break;
    }
}

void GamePlayManager::ShowTutorialComplete() {
    isTutorialCompletePopUpShow = true;
    kv::Log::Info("TutorialComplete");
    // Stored before the pop-up shows: a player who quits here has still done the tutorial.
    kv::Prefs::SetInt(PrefKeys::TutorialComplete, 1);
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    ShowPanel(*this, _TutorialComplete);
}

// The failure pop-up (counters, distance, the result panel) is the scoring's.
void GamePlayManager::EnableLevelFailedPopUp() {}

namespace {
void RegisterCommandsAndPopUps(kv::TypeBuilder<GamePlayManager>& t) {
    t.Method("EnablePausePopUp", &GamePlayManager::EnablePausePopUp);
    t.Method("OnPauseClick", &GamePlayManager::OnPauseClick);
    t.Method("SetDelayOnPause", &GamePlayManager::SetDelayOnPause);
    t.Method("ClosePausePopUp", &GamePlayManager::ClosePausePopUp);
    t.Method("OnShowExitPopUp", &GamePlayManager::OnShowExitPopUp);
    t.Method("makedelaypause", &GamePlayManager::makedelaypause);
    t.Method("CloseExit", &GamePlayManager::CloseExit);
    t.Method("OnPlayOnClick", &GamePlayManager::OnPlayOnClick);
    t.Method("ShowFailRef", &GamePlayManager::ShowFailRef);
    t.Method("OnExitClick", &GamePlayManager::OnExitClick);
    t.Method("CheckForRateOrSharePopUp", &GamePlayManager::CheckForRateOrSharePopUp);
    t.Method("RequestToCheckShareRatePopUp", &GamePlayManager::RequestToCheckShareRatePopUp);
    t.Method("OnSharePopUp", &GamePlayManager::OnSharePopUp);
    t.Method("OnShowRatePopUp", &GamePlayManager::OnShowRatePopUp);
    t.Method("CloseRatePopUp", &GamePlayManager::CloseRatePopUp);
    t.Method("OnRateClick", &GamePlayManager::OnRateClick);
    t.Method("OnCancelRateClick", &GamePlayManager::OnCancelRateClick);
    t.Method("OnLaterClick", &GamePlayManager::OnLaterClick);
    t.Method("OnShareButtonInPopUpClick", &GamePlayManager::OnShareButtonInPopUpClick);
    t.Method("OnShareCancelClick", &GamePlayManager::OnShareCancelClick);
    t.Method("OnInstructionOkButtonClick", &GamePlayManager::OnInstructionOkButtonClick);
    t.Method("OnBackCommand", &GamePlayManager::OnBackCommand);
    t.Method("ShowTutorialComplete", &GamePlayManager::ShowTutorialComplete);
    t.Method("EnableLevelFailedPopUp", &GamePlayManager::EnableLevelFailedPopUp);
}
}  // namespace

KV_REGISTER_COMPONENT(GamePlayManager) {
    t.StaticField("goingSlow", &GamePlayManager::goingSlow);
    t.StaticField("goingSpeed", &GamePlayManager::goingSpeed);
    t.StaticField("crowdSnd", &GamePlayManager::crowdSnd);
    t.StaticField("normalDirectionDuration", &GamePlayManager::normalDirectionDuration);
    t.StaticField("InPlayArea", &GamePlayManager::InPlayArea);
    t.Field("f_DiffInSpeed", &GamePlayManager::f_DiffInSpeed);
    t.Field("f_DiffInSpeed_AI", &GamePlayManager::f_DiffInSpeed_AI);
    t.Field("_gSpeed", &GamePlayManager::_gSpeed);
    t.Field("_WarningText", &GamePlayManager::_WarningText);
    t.Field("_SpeedLimitText", &GamePlayManager::_SpeedLimitText);
    t.Field("crashResetAlertText", &GamePlayManager::crashResetAlertText);
    t.Field("_StopsText", &GamePlayManager::_StopsText);
    t.Field("_SoundImgs", &GamePlayManager::_SoundImgs);
    t.Field("_cColorForNormalText", &GamePlayManager::_cColorForNormalText);
    t.Field("_cColorForWaringText", &GamePlayManager::_cColorForWaringText);
    t.Field("_gAccelSlider", &GamePlayManager::_gAccelSlider);
    t.Field("_gDirectionChangeSlider", &GamePlayManager::_gDirectionChangeSlider);
    t.Field("_scrLevelData", &GamePlayManager::_scrLevelData);
    t.Field("mb_IsStationLeftSide", &GamePlayManager::mb_IsStationLeftSide);
    t.Field("isLightsOn", &GamePlayManager::isLightsOn);
    t.Field("_SoundBtn", &GamePlayManager::_SoundBtn);
    t.Field("InGameCoins", &GamePlayManager::InGameCoins);
    t.Field("InGameDistance", &GamePlayManager::InGameDistance);
    t.Field("_LC_S1", &GamePlayManager::_LC_S1);
    t.Field("_LC_S2", &GamePlayManager::_LC_S2);
    t.Field("_LC_S3", &GamePlayManager::_LC_S3);
    t.Field("_LC_XP", &GamePlayManager::_LC_XP);
    t.Field("dollerbutton", &GamePlayManager::dollerbutton);
    t.Field("ResumeImage", &GamePlayManager::ResumeImage);
    t.Field("mb_IsBreak", &GamePlayManager::mb_IsBreak);
    t.Field("mb_IsAIBreak", &GamePlayManager::mb_IsAIBreak);
    t.Field("isReverse", &GamePlayManager::isReverse);
    t.Field("isTutorialCompletePopUpShow", &GamePlayManager::isTutorialCompletePopUpShow);
    t.Field("iCameraCurrentView", &GamePlayManager::iCameraCurrentView);
    t.Field("_trainMovementScript", &GamePlayManager::_trainMovementScript);
    t.Field("OnWarningTextYPosition", &GamePlayManager::OnWarningTextYPosition);
    t.Field("mb_HornEnabled", &GamePlayManager::mb_HornEnabled);
    t.Field("mDirectionToChange", &GamePlayManager::mDirectionToChange);
    t.Field("mi_DirectionChangeArrayVal", &GamePlayManager::mi_DirectionChangeArrayVal);
    t.Field("mi_DirectionChangeArrayValAI", &GamePlayManager::mi_DirectionChangeArrayValAI);
    t.Field("PathChanger_obj", &GamePlayManager::PathChanger_obj);
    t.Field("isStaticCamera", &GamePlayManager::isStaticCamera);
    t.Field("isTrainOnTunnel", &GamePlayManager::isTrainOnTunnel);
    t.Field("cameraOldTag", &GamePlayManager::cameraOldTag);
    t.Field("levelCrashed", &GamePlayManager::levelCrashed);
    t.Field("fillamount", &GamePlayManager::fillamount);
    t.Field("coinsColledted", &GamePlayManager::coinsColledted);
    t.Field("mf_TimerToCalculateXP", &GamePlayManager::mf_TimerToCalculateXP);
    t.Field("mf_TimerTargetToCalculateXP", &GamePlayManager::mf_TimerTargetToCalculateXP);
    t.Field("mi_XPPoint", &GamePlayManager::mi_XPPoint);
    t.Field("_XPText", &GamePlayManager::_XPText);
    t.Field("_KMText", &GamePlayManager::_KMText);
    t.Field("_rateText", &GamePlayManager::_rateText);
    t.Field("_shareText", &GamePlayManager::_shareText);
    t.Field("requiredXP1", &GamePlayManager::requiredXP1);
    t.Field("requiredXP2", &GamePlayManager::requiredXP2);
    t.Field("requiredXP3", &GamePlayManager::requiredXP3);
    t.Field("unlockedStars", &GamePlayManager::unlockedStars);
    t.Field("previousStarsCount", &GamePlayManager::previousStarsCount);
    t.Field("_star1", &GamePlayManager::_star1);
    t.Field("_star2", &GamePlayManager::_star2);
    t.Field("_star3", &GamePlayManager::_star3);
    t.Field("_GamePlayUI", &GamePlayManager::_GamePlayUI);
    t.Field("_ServerSearchingUI", &GamePlayManager::_ServerSearchingUI);
    t.Field("_MapUI", &GamePlayManager::_MapUI);
    t.Field("_LevelComplete", &GamePlayManager::_LevelComplete);
    t.Field("_LevelFailed", &GamePlayManager::_LevelFailed);
    t.Field("_LevelCrashed", &GamePlayManager::_LevelCrashed);
    t.Field("_Pause", &GamePlayManager::_Pause);
    t.Field("_TutorialComplete", &GamePlayManager::_TutorialComplete);
    t.Field("_ExitPopUp", &GamePlayManager::_ExitPopUp);
    t.Field("_RatePopUp", &GamePlayManager::_RatePopUp);
    t.Field("_SharePopUp", &GamePlayManager::_SharePopUp);
    t.Field("_LF_Title", &GamePlayManager::_LF_Title);
    t.Field("_LC_Rewards", &GamePlayManager::_LC_Rewards);
    t.Field("_LC_Distance", &GamePlayManager::_LC_Distance);
    t.Field("_LF_Coins", &GamePlayManager::_LF_Coins);
    t.Field("_LF_Distance", &GamePlayManager::_LF_Distance);
    t.Field("_LF_TotalCoins", &GamePlayManager::_LF_TotalCoins);
    t.Field("_LC_TotalCoins", &GamePlayManager::_LC_TotalCoins);
    t.Field("mb_isLevelWin", &GamePlayManager::mb_isLevelWin);
    t.Field("mb_isTimeUp", &GamePlayManager::mb_isTimeUp);
    t.Field("allrigidBodies", &GamePlayManager::allrigidBodies);
    t.Field("selectedBodies", &GamePlayManager::selectedBodies);
    t.Field("_ExitState", &GamePlayManager::_ExitState);
    t.Field("IsInstructionAvlaiable", &GamePlayManager::IsInstructionAvlaiable);

    t.Method("StartGamePlayAfterInitialCameraPos",
             &GamePlayManager::StartGamePlayAfterInitialCameraPos);
    t.Method("CheckSoundImage", &GamePlayManager::CheckSoundImage);
    t.Method("OnRetryClick", &GamePlayManager::OnRetryClick);
    t.Method("OnNextClick", &GamePlayManager::OnNextClick);
    t.Method("OnHomeClick", &GamePlayManager::OnHomeClick);
    t.Method("OnHomeworldClick", &GamePlayManager::OnHomeworldClick);
    t.Method("Loadgamefromtutorial", &GamePlayManager::Loadgamefromtutorial);
    t.Method("OnNextLevelClick", &GamePlayManager::OnNextLevelClick);
    t.Method("ieRequestToLoadScene", &GamePlayManager::ieRequestToLoadScene);
    t.Method("TouchHandler", &GamePlayManager::TouchHandler);
    t.Method("OnAccelerometerSlider", &GamePlayManager::OnAccelerometerSlider);
    t.Method("UpdatedSpeed", &GamePlayManager::UpdatedSpeed);
    t.Method("OnDirectionChangeSlider", &GamePlayManager::OnDirectionChangeSlider);
    t.Method("OnDirectionChnageSliderClick", &GamePlayManager::OnDirectionChnageSliderClick);
    t.Method("CalculateDirectionChange", &GamePlayManager::CalculateDirectionChange);
    t.Method("ChangeAIDirection", &GamePlayManager::ChangeAIDirection);
    t.Method("ResetDirectionChangeValue", &GamePlayManager::ResetDirectionChangeValue);
    t.Method("RequestToResetDirectionChangeValue",
             &GamePlayManager::RequestToResetDirectionChangeValue);
    t.Method("OnChangeCameraButtonClick", &GamePlayManager::OnChangeCameraButtonClick);
    t.Method("SetCameraBasedOnTag", &GamePlayManager::SetCameraBasedOnTag);
    t.Method("SetSpeedLimit", &GamePlayManager::SetSpeedLimit);
    t.Method("disableWaringingText", &GamePlayManager::disableWaringingText);
    t.Method("ChangeInstructionState", &GamePlayManager::ChangeInstructionState);
    t.Method("OnHornClick", &GamePlayManager::OnHornClick);
    t.Method("OnStationStop", &GamePlayManager::OnStationStop);
    t.Method("OnUpdatedXPValues", &GamePlayManager::OnUpdatedXPValues);
    t.Method("OnLevelFailed", &GamePlayManager::OnLevelFailed);
    t.Method("OnResetHornBool", &GamePlayManager::OnResetHornBool);
    t.Method("OnSignalBroke", &GamePlayManager::OnSignalBroke);
    t.Method("OnSignalBrokeMP", &GamePlayManager::OnSignalBrokeMP);
    t.Method("OnTunnelEnterTrain", &GamePlayManager::OnTunnelEnterTrain);
    t.Method("OnStaticCameraExit", &GamePlayManager::OnStaticCameraExit);
    t.Method("OnLevelCrashed", &GamePlayManager::OnLevelCrashed);
    t.Method("StartCountDown", &GamePlayManager::StartCountDown);
    t.Method("SetInstructionVisibleOnTrigger", &GamePlayManager::SetInstructionVisibleOnTrigger);
    t.Method("OnButtonClick", &GamePlayManager::OnButtonClick);
    t.CommandDispatcher("OnButtonClick");
    RegisterCommandsAndPopUps(t);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
