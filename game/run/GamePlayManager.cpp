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

void GamePlayManager::ChangeInstructionState(e_INSTRUCTION_STATE mState) {
    GlobalVariables::mInsState = mState;
    // The instruction overlay presents the new step here once it exists.
    IsInstructionAvlaiable = mState != e_INSTRUCTION_STATE::NoInstruction;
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
// The tutorial-flow work fills this: a hint volume raises its instruction.
void GamePlayManager::SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE) {}
// The exit confirmation pop-up opens here once the pop-ups exist.
void GamePlayManager::OnBackCommand() {}

void GamePlayManager::OnButtonClick(std::string str) {
    const auto* states = kv::EnumSlot<eGAME_STATE>::info;
    const auto* steps = kv::EnumSlot<e_INSTRUCTION_STATE>::info;
    const char* state = states ? states->NameOf(static_cast<int>(GlobalVariables::mGameState)) : "";
    const char* step = steps ? steps->NameOf(static_cast<int>(GlobalVariables::mInsState)) : "";
    kv::Log::Info(std::string(state ? state : "") + " : " + str + " : " +
                  (IsInstructionAvlaiable ? "True" : "False") + " : " + (step ? step : ""));
    if (isTutorialCompletePopUpShow) return;
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;  // pop-up commands come later
    const auto ins = GlobalVariables::mInsState;
    SoundController* sound = SoundController::Instance();
    if (str == "CameraButton") {
        if (IsInstructionAvlaiable && ins != e_INSTRUCTION_STATE::CameraButton) return;
        if (sound) sound->OnButtonClick();
        // The tutorial's camera-hint step is taken here with the tutorial flow.
        OnChangeCameraButtonClick();
    } else if (str == "Horn") {
        if (IsInstructionAvlaiable && ins != e_INSTRUCTION_STATE::Horn) return;
        OnHornClick();
    } else if (str == "VeltoBackButton") {
        if (IsInstructionAvlaiable) return;
        if (sound) sound->OnButtonClick();
        OnBackCommand();
    }
}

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
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
