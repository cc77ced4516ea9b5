// The run controller.
//
// What it is for: from the moment the spawner wakes it until the player
// leaves the scene it owns the run: it finds the heads-up display and the
// pop-ups, publishes the throttle and brake the train reads, shows the speed,
// chooses the running sound, applies junction choices and cycles the views.
// The one decision to know: everything happens on plain fields that the train,
// the controls and the track read and write the same frame; there is no
// message queue.
// What it never does: move the train itself; it only publishes values.

#include "game/run/GamePlayManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/levels/levelselectionNew.h"
#include "game/race/ThemesManager.h"
#include "game/race/TrainCollisionMultiPlayerHandler.h"
#include "game/race/TrainMultiPlayerManager.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/KeyboardDriving.h"
#include "game/run/LevelData.h"
#include "game/run/LevelEnabler.h"
#include "game/track/TrackChangeHandler.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/train/AIWayPointMovement.h"
#include "game/train/TrainBreakScript.h"
#include "game/train/TrainMovementScript.h"
#include "game/train/internal/ForeignFields.h"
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

// Throws one junction and hides its first child, the start volume that
// asked for the choice (its arrows go with it).
void ThrowJunction(const TrackInfo& junction) {
    TrackChangeHandler* points = junction.trackChanger.get();
    if (!points) return;
    points->OnChangeTrackClick();
    kv::GameObject& o = points->gameObject();
    if (!o.children().empty()) o.children().front()->SetActive(false);
}

// Throws a pattern's junction: the object carrying its points.
void ThrowJunction(kv::GameObject* junction) {
    if (junction) ThrowJunction(TrackInfo{junction->GetComponent<TrackChangeHandler>(), nullptr});
}

int IndexOfJunction(const std::vector<PatternTrackInfo>& list, const kv::GameObject* junction) {
    if (!junction) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].trackChanger.get() == junction) return static_cast<int>(i);
    return -1;
}

// An endless junction to throw: an entry of one pattern's junction list.
struct PatternJunction {
    const std::vector<PatternTrackInfo>* list = nullptr;
    int index = 0;
};

// The junction an endless choice throws. The chain's current pattern is the
// one under the train in the random order, but the queued order never moves
// it on, so the zone's junction is looked for in every pattern; only when no
// pattern lists it does the counter walk the current pattern's list alone.
PatternJunction EndlessJunction(const kv::GameObject* zoneJunction, int counter) {
    PatternManager* chain = PatternManager::Instance();
    if (!chain) return {};
    PatternScript* current = chain->PatternAt(chain->currentPatternId);
    if (current) {
        if (int at = IndexOfJunction(current->_scrTrackChange, zoneJunction); at >= 0)
            return {&current->_scrTrackChange, at};
    }
    for (const kv::Ref<PatternScript>& ref : chain->Patterns) {
        PatternScript* p = ref.get();
        if (!p || p == current) continue;
        if (int at = IndexOfJunction(p->_scrTrackChange, zoneJunction); at >= 0)
            return {&p->_scrTrackChange, at};
    }
    if (!current || counter < 0 || counter >= static_cast<int>(current->_scrTrackChange.size()))
        return {};
    return {&current->_scrTrackChange, counter};
}

// The race's opponent exists and is driven by the game, not by a person.
bool OpponentIsComputerDriven() {
    const TrainMultiPlayerManager* race = TrainMultiPlayerManager::Instance();
    const kv::GameObject* opponent = race ? race->newPlayerObject2.get() : nullptr;
    if (!opponent) return false;
    for (const TrainCollisionMultiPlayerHandler* handler :
         opponent->GetComponentsInChildren<TrainCollisionMultiPlayerHandler>(true))
        if (handler->isAI) return true;
    return false;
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
    if (GlobalVariables::isMultiPlayerMode) {
        // Race: each line's junctions in the order its train meets them. The
        // player's list bounds both walks, as the lines are laid alike; the
        // opponent's index is checked against its own list too.
        ThemesManager* theme = ThemesManager::Instance();
        if (!theme ||
            mi_DirectionChangeArrayVal >= static_cast<int>(theme->trackChangePlayer1.size()))
            return;
        if (!fromAI) {
            ThrowJunction(
                theme->trackChangePlayer1[static_cast<std::size_t>(mi_DirectionChangeArrayVal)]);
            ++mi_DirectionChangeArrayVal;
        } else if (OpponentIsComputerDriven() &&
                   mi_DirectionChangeArrayValAI <
                       static_cast<int>(theme->trackChangePlayer2.size())) {
            ThrowJunction(
                theme->trackChangePlayer2[static_cast<std::size_t>(mi_DirectionChangeArrayValAI)]);
            ++mi_DirectionChangeArrayValAI;
        }
        kv::Log::Info(std::string("--TrackChange Multiplayer Ai IsMaster--") +
                      theme->gameObject().name() + " FromAI??" + (fromAI ? "True" : "False") +
                      " swipedDirection:: " + DirectionName(swipedDirection));
        // The choice is made: the zone asks no more, for either train.
        mDirectionToChange = eDIRECTION_TO_CHANGE::None;
        return;
    }
    // Endless: the junctions of the pattern under the train, in the order
    // the train meets them. The counter names the next one; but the zone the
    // train is in names its own junction, and a junction the player let go
    // by must not take the choice meant for the one after it, so the zone's
    // junction wins when the pattern lists it. A pattern whose junctions are
    // all used up leaves the request pending until the zone is left.
    PatternJunction next = EndlessJunction(PathChanger_obj.get(), mi_DirectionChangeArrayVal);
    if (!next.list) return;
    ThrowJunction((*next.list)[static_cast<std::size_t>(next.index)].trackChanger.get());
    mi_DirectionChangeArrayVal = std::max(mi_DirectionChangeArrayVal, next.index + 1);
    mDirectionToChange = eDIRECTION_TO_CHANGE::None;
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
    // A rise still waiting for its delay is dropped with the text.
    kv::Tween::StopAll(&t->gameObject());
    t->text.clear();
    if (auto* rect = t->GetComponent<kv::RectTransform>()) rect->anchoredPosition = kv::Vec2(0, 0);
    // The rise moves the Transform on top of the layout; put it back too, or
    // the next warning would start where this one left the screen.
    t->transform().localPosition = kv::Vec3(0, 0, 0);
}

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
                if (TrainMovementScript* train = _trainMovementScript.get())
                    train->SetLights(isLightsOn);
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
    kv::Log::Info(gameObject().name() + " : " +
                  (parent ? parent->gameObject().name() : std::string()));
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
    const int n =
        profile ? profile->iShareRateCounter : kv::Prefs::GetInt(PrefKeys::iShareRateCounter);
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
    if (InstructionHandler* overlay = InstructionHandler::Instance())
        overlay->ChangeInstructionState();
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
    GamePlayManager::DescribeTrackEventsAndScoring(t);
    t.CommandDispatcher("OnButtonClick");
    RegisterCommandsAndPopUps(t);
    t.OnReset([] { sInstance.Set(nullptr); });
}

// ---- track events, crash recovery and scoring
//
// What the track reports turns into a message, a reward or a penalty, a view
// or a new run state here, and the end of a run is scored and written to the
// profile the moment it happens. The one decision to know: every coin change
// reads the stored balance, changes it and writes it back at once (keeping
// the profile's in-memory copy with it, so the result pop-ups show what is
// stored); the run's own counters never drop below 0, and a penalty larger
// than the stored balance leaves the balance alone. It never moves the train
// except through the brake, the throttle it publishes and freezing its bodies.

namespace {
namespace trackevents {

const kv::Color kWhite{1, 1, 1, 1};
const kv::Color kRed{1, 0, 0, 1};
const kv::Color kGreen{0, 1, 0, 1};
// The crash dialog's countdown steps far more often than frames come.
constexpr double kCountDownPeriod = 0.005;

bool IsRace() {
    return GlobalVariables::isMultiPlayerMode;
}
bool IsEndless() {
    return !IsRace() && !IsCareer();
}

int StoredCoins() {
    return kv::Prefs::GetInt(PrefKeys::totalCoins, 0);
}
void StoreCoins(int balance) {
    kv::Prefs::SetInt(PrefKeys::totalCoins, balance);
    GameManager::totalCoins = balance;
}
void AddCoins(int amount) {
    StoreCoins(SaturatingAdd(StoredCoins(), amount));
}
// A penalty is taken only when the balance covers all of it.
void TakeCoins(int amount) {
    const int stored = StoredCoins();
    if (stored >= amount) StoreCoins(stored - amount);
}

const char* YesNo(bool b) {
    return b ? "True" : "False";
}

// A float as the shortest text that reads back as the same number ("3.456", "1").
std::string DecimalText(float v) {
    char buf[32];
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    // A standard library without float to_chars (the web build's): the fewest
    // significant digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
#endif
}

// Counters hand floats over; the readouts show whole numbers, and a total
// near the top of the int range must not wrap into a debt.
int WholeNumber(float v) {
    if (!(v > -2147483520.f)) return v != v ? 0 : INT_MIN;
    if (v >= 2147483520.f) return INT_MAX;
    return static_cast<int>(std::lround(v));
}

void ShowText(const kv::Ref<kv::GameObject>& o, const std::string& value) {
    if (kv::GameObject* g = o.get())
        if (kv::Text* t = g->GetComponent<kv::Text>()) t->text = value;
}

void SetActive(const kv::Ref<kv::GameObject>& o, bool on) {
    if (kv::GameObject* g = o.get()) g->SetActive(on);
}

void ShowPanel(GamePlayManager& gm, const kv::Ref<ButtonAnims>& panel) {
    if (ButtonAnims* p = panel.get()) {
        gm.SetVisibleLayer(&p->transform());
        p->CallAllAnims();
    }
}
void HidePanelAnimated(GamePlayManager& gm, const kv::Ref<ButtonAnims>& panel) {
    if (ButtonAnims* p = panel.get()) {
        gm.SetInviisbleLayer(&p->transform());
        p->ReverseAll();
    }
}

// The flags of a passenger's animation selector: all off, then the walk on.
constexpr const char* kAnimationFlags[] = {
    "run",       "walk",         "dead",           "idle",        "dancing",       "sitting",
    "crouch",    "climbingRope", "shoot",          "walkWithGun", "psycoRun",      "slowRun",
    "sitOnRoad", "yelling",      "talkingOnPhone", "girlTalking", "tellingSecret", "hanging"};
constexpr const char* kWalkFlags[] = {"walk", "NormalWalk", "_changeState"};

void StartWalking(kv::GameObject& character) {
    for (const auto& c : character.components()) {
        if (c->IsDestroyed()) continue;
        for (const char* flag : kAnimationFlags) detail::WriteBoolField(c.get(), flag, false);
        for (const char* flag : kWalkFlags) detail::WriteBoolField(c.get(), flag, true);
    }
}

AIWayPointMovement* TrafficOf(kv::BoxCollider* collider) {
    kv::GameObject* parent = collider ? collider->gameObject().parent() : nullptr;
    return parent ? parent->GetComponent<AIWayPointMovement>() : nullptr;
}

// The station stop volume the engine's trigger handler is resting in.
kv::BoxCollider* StopVolumeOf(TrainMovementScript* train) {
    auto* handler =
        train ? dynamic_cast<TrainCollisionHandler*>(train->_scrEngineColliderScript.get())
              : nullptr;
    if (!handler) handler = TrainCollisionHandler::mee();
    return handler ? handler->_cCollider.get() : nullptr;
}

void FailTheRun(GamePlayManager& gm) {
    if (TrainCollisionHandler* handler = TrainCollisionHandler::mee())
        handler->lFailCall();
    else
        gm.OnLevelFailed();
}

int RacePrize() {
    const GameManager* profile = GameManager::Instance();
    const int tier = GameManager::pathIndex;
    if (!profile || tier < 0 || tier >= static_cast<int>(profile->Prize.size())) return 0;
    return profile->Prize[static_cast<std::size_t>(tier)];
}

const char* StateName(eGAME_STATE state) {
    const auto* info = kv::EnumSlot<eGAME_STATE>::info;
    const char* name = info ? info->NameOf(static_cast<int>(state)) : nullptr;
    return name ? name : "";
}

}  // namespace trackevents
}  // namespace

namespace te = trackevents;

// ---- the floating warning ----

void GamePlayManager::SetWarningText(std::string str, kv::Color color, int delay) {
    kv::Text* t = _WarningText.get();
    if (!t) return;
    kv::GameObject& o = t->gameObject();
    // A new warning takes over from one still rising.
    kv::Tween::StopAll(&o);
    t->text = std::move(str);
    if (auto* rect = t->GetComponent<kv::RectTransform>()) rect->anchoredPosition = kv::Vec2(0, 0);
    t->transform().localPosition = kv::Vec3(0, 0, 0);
    OnWarningTextYPosition = t->transform().position().y;
    kv::TweenSettings rise;
    rise.duration = 1.5;
    rise.delay = delay;
    rise.ease = kv::Ease::Linear;
    rise.space = kv::TweenSpace::World;
    rise.axes = kv::Axes::Y;
    kv::Tween::MoveTo(&o, kv::Vec3(0, OnWarningTextYPosition + 400, 0), rise);
    t->color = color;
    // Each warning is cleared 1.5 s after it was set, not by an older one's timer.
    CancelInvoke("disableWaringingText");
    Invoke("disableWaringingText", 1.5);
}

// ---- horn zones and signals ----

void GamePlayManager::OnResetHornBool(bool isEnable) {
    if (!isEnable && mb_HornEnabled) {
        // Left the zone without a sound: the crossing was not warned.
        if (IsCareer()) {
            SetWarningText("- 100XP", te::kRed, 0);
            mi_XPPoint = std::max(0, mi_XPPoint - 100);
            calculateStarsCountInUpdate();
        } else {
            SetWarningText("-50 Coins", te::kRed, 0);
            InGameCoins = std::max(0, InGameCoins - 50);
            te::TakeCoins(50);
        }
    }
    mb_HornEnabled = isEnable;
}

void GamePlayManager::OnHornClick() {
    if (!mb_HornEnabled) return;
    // One reward per zone, however long the horn is held.
    mb_HornEnabled = false;
    if (IsCareer()) {
        mi_XPPoint = SaturatingAdd(mi_XPPoint, 250);
        calculateStarsCountInUpdate();
        SetWarningText("+250XP", te::kWhite, 0);
    } else {
        SetWarningText("+250 Coins", te::kWhite, 0);
        InGameCoins = SaturatingAdd(InGameCoins, 250);
        te::AddCoins(250);
    }
}

void GamePlayManager::OnSignalBroke() {
    if (IsCareer()) {
        SetWarningText("Signal broke -100xp", te::kRed, 0);
        mi_XPPoint = std::max(0, mi_XPPoint - 100);
        calculateStarsCountInUpdate();
        return;
    }
    // A race shows no amount, yet the signal costs the same there.
    SetWarningText(te::IsRace() ? "Signal broke" : "Signal broke -100 Coins", te::kRed, 0);
    InGameCoins = std::max(0, InGameCoins - 100);
    if (GameManager::Instance()) te::TakeCoins(100);
}

void GamePlayManager::OnSignalBrokeMP() {
    SetWarningText("Signal broke.", te::kRed, 0);
}

// ---- stations ----

void GamePlayManager::OnStationStop() {
    cameraOldTag = iCameraCurrentView;
    SetWarningText("Station Reached", te::kGreen, 0);
    SetCameraBasedOnTag(2);
    GlobalVariables::mGameState = eGAME_STATE::Station;
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) train = TrainMovementScript::Instance();
    if (train) train->OpenDoor();
    // Remembered now: the volume is switched off as the train rests in it,
    // and five seconds later its station is the one that is done with.
    stationStopVolume_ = te::StopVolumeOf(train);

    if (!te::IsRace()) {
        OnStationReacheStartAniamtion();
        if (GameManager* profile = GameManager::Instance()) {
            profile->stationCount = SaturatingAdd(profile->stationCount, 1);
            kv::Prefs::SetInt(PrefKeys::stationCount, profile->stationCount);
        } else {
            kv::Prefs::SetInt(PrefKeys::stationCount,
                              SaturatingAdd(kv::Prefs::GetInt(PrefKeys::stationCount), 1));
        }
        levelManager::stationsreached += 1;
        if (IsCareer())
            if (kv::Text* stops = _StopsText.get()) {
                const levelManager* builder = levelManager::mee();
                stops->text = std::to_string(levelManager::stationsreached) + "/" +
                              std::to_string(builder ? builder->NumofStations : 0);
            }
    }

    if (te::IsEndless()) {
        GameTimerHandler* timer = GameTimerHandler::Instance();
        if (timer && timer->isTimmerUpdate) {
            kv::Log::Info("Reached in Time");
            InGameCoins = SaturatingAdd(InGameCoins, 500);
            SetWarningText("+500 Coins", te::kWhite, 0);
            te::AddCoins(500);
            timer->isTimmerUpdate = false;
        }
    }
    Invoke("CheckForLevelComplete", 5);
}

void GamePlayManager::OnStationReacheStartAniamtion() {
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) train = TrainMovementScript::Instance();
    if (!train) return;
    const auto& doors =
        mb_IsStationLeftSide ? train->_LeftSideDoorPoints : train->_RightSideDoorPoints;
    if (doors.empty()) return;
    // The figures of the station the train stands at, found as the stop finds it.
    const PatternScript* pattern = StoppedStationPattern();
    if (!pattern) return;
    std::vector<kv::Ref<kv::GameObject>> characters;
    for (const PatternCharacterInfo& info : pattern->_characterInfo)
        if (info._Character.get()) characters.push_back(info._Character);
    if (characters.empty()) return;

    kv::Ref<GamePlayManager> self = this;
    for (const kv::Ref<kv::GameObject>& ref : characters) {
        kv::GameObject* character = ref.get();
        const kv::Vec3 from = character->transform().position();
        kv::GameObject* nearest = nullptr;
        float best = 1000;  // farther than this is another platform
        for (const auto& point : doors) {
            kv::GameObject* door = point.get();
            if (!door) continue;
            const float d = glm::length(door->transform().position() - from);
            if (d < best) {  // on a tie the earlier door keeps the passenger
                best = d;
                nearest = door;
            }
        }
        if (!nearest) continue;
        te::StartWalking(*character);
        kv::TweenSettings walk;
        walk.duration = 4;
        walk.delay = 0.1;
        walk.ease = kv::Ease::Linear;
        walk.space = kv::TweenSpace::World;
        walk.orientToPath = true;
        walk.onComplete = [self, ref] {
            if (GamePlayManager* gm = self.get()) gm->Completfun(ref.get());
        };
        kv::Tween::MoveTo(character, nearest->transform().position(), walk);
    }
    kv::Log::Info("###### Avatar ######");
    kv::StartRoutine(*this, deletechars(std::move(characters)));
}

void GamePlayManager::Completfun(kv::GameObject* aa) {
    kv::Log::Info("Completfun " + (aa ? aa->name() : std::string()));
}

kv::Routine GamePlayManager::deletechars(std::vector<kv::Ref<kv::GameObject>> characters) {
    co_await kv::WaitSeconds{4};
    // Boarded: the figures come back when the pattern is prepared again.
    for (const kv::Ref<kv::GameObject>& ref : characters)
        if (kv::GameObject* character = ref.get()) {
            kv::Tween::StopAll(character);
            character->SetActive(false);
        }
}

// ---- tunnels and fixed cameras ----

void GamePlayManager::OnTunnelEnterTrain(bool isOnTunnel) {
    if (PatternManager* chain = PatternManager::Instance())
        chain->RequestToEnableEffect(chain->currentPatternId, isOnTunnel);
    isTrainOnTunnel = isOnTunnel;
    if (isOnTunnel) {
        GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
        RetargetCamera();
    }
}

void GamePlayManager::OnStaticCameraEntry(kv::Transform* staticCamera) {
    cameraOldTag = iCameraCurrentView;
    isStaticCamera = true;
    const e_CAMERA_MODE mode =
        staticCamera ? e_CAMERA_MODE::BridgeView_1 : e_CAMERA_MODE::DriverView;
    if (CameraSmoothFollowWithRotation* rig = CameraSmoothFollowWithRotation::Instance())
        rig->SetCameraToStatic(staticCamera, static_cast<int>(mode));
}

void GamePlayManager::OnStaticCameraExit() {
    isStaticCamera = false;
    SetCameraBasedOnTag(cameraOldTag);
}

// ---- the crash dialog and the continue ----

void GamePlayManager::OnLevelCrashed() {
    StopTrainImediatly();
    te::ShowPanel(*this, _LevelCrashed);
    levelCrashed = true;
    CancelInvoke("StartCountDown");
    StartCountDown();
    InvokeRepeating("StartCountDown", te::kCountDownPeriod, te::kCountDownPeriod);
    kv::Log::Info("--OnLevelCrashed");
}

void GamePlayManager::StartCountDown() {
    // Kept on tenths, so that the thousandth step lands on 0 exactly instead
    // of a float crumb above it.
    fillamount = std::round((fillamount - 0.1f) * 10.f) / 10.f;
    if (fillamount > 0) {
        if (kv::Image* fill = ResumeImage.get()) fill->fillAmount = fillamount / 100.f;
        return;
    }
    CancelInvoke("StartCountDown");
    fillamount = 100;
    te::FailTheRun(*this);
}

void GamePlayManager::VWatchedContinue() {
    AdManager* ads = AdManager::Instance();
    // The reward comes from the advert service: only a run that is waiting in
    // the crash dialog can be continued, never one already over or backing away.
    if (!levelCrashed || isReverse || GlobalVariables::mGameState != eGAME_STATE::GamePlay) {
        kv::Log::Info("--VWatchedContinue ignored: no crash waiting");
        if (ads) ads->rewardnum = 0;
        return;
    }
    CancelInvoke("StartCountDown");
    fillamount = 100;
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    StopTrainImediatly();
    TakeReverseDirection();
    if (ads) ads->rewardnum = 0;
}

void GamePlayManager::StopTrainImediatly() {
    if (TrainBreakScript* brake = TrainBreakScript::Instance()) {
        brake->UseBreak();
        brake->PostBreak();
    }
    freezeRigidBodies();
}

void GamePlayManager::TakeReverseDirection() {
    if (ButtonAnims* dialog = _LevelCrashed.get()) SetInviisbleLayer(&dialog->transform());
    kv::Log::Info("--Change Direction to backwards");
    UnFreezeRigidBodies();
    f_DiffInSpeed = 1;
    isReverse = true;
    LevelEnabler::TrainDirection = -1;
    Invoke("ChangeToNormalDirection", normalDirectionDuration);
    kv::Log::Info("TrainDir: " + std::to_string(LevelEnabler::TrainDirection) + " isReverse: " +
                  te::YesNo(isReverse) + " f_DiffInSpeed: " + te::DecimalText(f_DiffInSpeed));
    if (kv::World* world = kv::World::Current())
        for (kv::GameObject* smoke : world->FindAllWithTag("Explosions")) world->Destroy(smoke);
    if (AIWayPointMovement* traffic =
            te::TrafficOf(TrainCollisionHandler::AiMovingTrainCollider.get()))
        traffic->OnRequestToSetInitialPosition();
    if (kv::Text* alert = crashResetAlertText.get()) alert->gameObject().SetActive(true);
}

void GamePlayManager::ChangeToNormalDirection() {
    kv::Log::Info("--Change Direction to Normal..");
    levelCrashed = false;
    if (TrainBreakScript* brake = TrainBreakScript::Instance()) {
        brake->UseBreak();
        brake->PostBreak();
    }
    freezeRigidBodies();
    UnFreezeRigidBodies();
    LevelEnabler::TrainDirection = 1;
    isReverse = false;
    if (kv::BoxCollider* hit = TrainCollisionHandler::disabledCollider.get()) hit->setEnabled(true);
    if (TrainCollisionHandler* handler = TrainCollisionHandler::mee()) handler->EnableCollider();
    if (AIWayPointMovement* traffic =
            te::TrafficOf(TrainCollisionHandler::AiMovingTrainCollider.get())) {
        traffic->OnRequestToSetInitialPosition();
        traffic->mb_IsStart = false;
        TrainCollisionHandler::AiMovingTrainCollider = nullptr;
    }
    if (kv::Text* alert = crashResetAlertText.get()) alert->gameObject().SetActive(false);
}

void GamePlayManager::freezeRigidBodies() {
    allrigidBodies.clear();
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) train = TrainMovementScript::Instance();
    if (!train) return;
    for (kv::Rigidbody* body : train->gameObject().GetComponentsInChildren<kv::Rigidbody>(true)) {
        allrigidBodies.emplace_back(body);
        selectedBodies.emplace_back(body);
        body->setVelocity(kv::Vec3(0, 0, 0));
        body->setAngularVelocity(kv::Vec3(0, 0, 0));
        body->drag = 1000;
        body->angularDrag = 1000;
    }
}

void GamePlayManager::UnFreezeRigidBodies() {
    for (const kv::Ref<kv::Rigidbody>& ref : selectedBodies)
        if (kv::Rigidbody* body = ref.get()) {
            body->setVelocity(kv::Vec3(0, 0, 0));
            body->setAngularVelocity(kv::Vec3(0, 0, 0));
            body->drag = 0;
            body->angularDrag = 0;
        }
}

// ---- experience and stars ----

void GamePlayManager::OnUpdatedXPValues() {
    mf_TimerToCalculateXP += static_cast<float>(kv::Time::deltaTime());
    if (mf_TimerToCalculateXP < mf_TimerTargetToCalculateXP) return;
    const TrainMovementScript* train = _trainMovementScript.get();
    if (!train) return;
    const float speed = train->m_fTrainSpeed;
    // Only a train moving within its limit earns; the first legal frame pays.
    if (speed > 10 && speed <= static_cast<float>(train->m_iSpeedLimiterValue)) {
        mf_TimerToCalculateXP = 0;
        mi_XPPoint = SaturatingAdd(mi_XPPoint, 5);
        calculateStarsCountInUpdate();
    }
}

void GamePlayManager::calculateStarsCountInUpdate() {
    if (kv::Text* xp = _XPText.get()) xp->text = std::to_string(mi_XPPoint);
    // Three stars, once reached, stay for the rest of the run.
    if (previousStarsCount > 2) return;
    const int stars = mi_XPPoint >= requiredXP3   ? 3
                      : mi_XPPoint >= requiredXP2 ? 2
                      : mi_XPPoint >= requiredXP1 ? 1
                                                  : 0;
    previousStarsCount = stars;
    if (stars == unlockedStars) return;
    unlockedStars = stars;
    kv::Log::Info("Enable Stars");
    te::SetActive(_star1, stars >= 1);
    te::SetActive(_star2, stars >= 2);
    te::SetActive(_star3, stars >= 3);
}

// ---- after a station stop ----

void GamePlayManager::CheckForLevelComplete() {
    kv::Log::Info("CheckPoint");
    const levelManager* builder = levelManager::mee();
    if (IsCareer() && levelManager::stationsreached >= (builder ? builder->NumofStations : 0)) {
        GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
        Levels_LevelCompleted();
        return;
    }
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) train = TrainMovementScript::Instance();
    if (train) train->CloseDoor();

    // This station is done with: its volume, its stop marker and its barrier go.
    if (PatternScript* pattern = StoppedStationPattern()) {
        const PatternStationInfo& station = pattern->_stationInfo;
        if (kv::BoxCollider* volume = station._StationTrigger.get()) volume->setEnabled(false);
        te::SetActive(station._StationStopPoint, false);
        te::SetActive(station._StationRoadBlocker, false);
    }
    SetCameraBasedOnTag(cameraOldTag);

    // The endless mode times each stretch to the next station; the tutorial
    // never runs a timer.
    if (te::IsEndless() && GlobalVariables::iCurrentLevel != 1)
        if (GameTimerHandler* timer = GameTimerHandler::Instance()) {
            const LevelData* data = _scrLevelData.get();
            const int next = NextPatternId();
            if (data && next >= 0 && next < static_cast<int>(data->mf_TimeInSec.size()))
                timer->UpdateTime(data->mf_TimeInSec[static_cast<std::size_t>(next)]);
            timer->isTimmerUpdate = true;
        }
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    kv::Log::Info("GoAgain....");
    Invoke("GoAgain", 1);
}

PatternScript* GamePlayManager::StoppedStationPattern() const {
    const levelManager* builder = IsCareer() ? levelManager::mee() : nullptr;
    const PatternManager* chain = PatternManager::Instance();
    // Where the train really stands decides. The builder's last-but-one
    // stretch is only right when a pattern's chaining trigger comes before
    // its station, and the chain's current pattern only while no next one
    // has been laid; a stop volume belongs to exactly one pattern whatever
    // the order of its volumes.
    if (const kv::BoxCollider* volume = stationStopVolume_.get()) {
        const auto owns = [volume](const PatternScript* p) {
            return p && p->_stationInfo._StationTrigger.get() == volume;
        };
        if (builder)
            for (const kv::Ref<PatternScript>& p : builder->LevelsData)
                if (owns(p.get())) return p.get();
        if (chain)
            for (const kv::Ref<PatternScript>& p : chain->Patterns)
                if (owns(p.get())) return p.get();
        if (PatternScript* around = volume->gameObject().GetComponentInParent<PatternScript>())
            return around;
    }
    // No volume known (a stop reported without one): the pattern the run was told about.
    if (builder) {
        const int id = builder->preId;
        if (PatternScript* p = builder->PatternAt(id)) return p;
        return chain ? chain->PatternAt(id) : nullptr;
    }
    return chain ? chain->PatternAt(chain->currentPatternId) : nullptr;
}

void GamePlayManager::GoAgain() {
    SetWarningText("Go Ahead for Next Station", te::kWhite, 3);
    kv::Log::Info("GoAgain");
}

// ---- the end of a career level ----

void GamePlayManager::Levels_LevelCompleted() {
    kv::Log::Info("On levelcomplete");
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    calculateStarsAndCoins_levels();
    // The unlocked level count only grows, and never past the last level.
    GlobalVariables::iNextLevelToUnlock =
        std::min(levelselectionNew::OpenLevelNUm + 2, GlobalVariables::iTotalLevels);
    if (GlobalVariables::iNextLevelToUnlock >= kv::Prefs::GetInt(PrefKeys::TotalLevelsToUnlock))
        kv::Prefs::SetInt(PrefKeys::TotalLevelsToUnlock, GlobalVariables::iNextLevelToUnlock);
    EnabledLevelCompletePopUp();
}

void GamePlayManager::calculateStarsAndCoins_levels() {
    GlobalVariables::iCurrentLevel = levelselectionNew::OpenLevelNUm + 1;
    kv::Log::Info("current level " + std::to_string(GlobalVariables::iCurrentLevel));
    const std::string key = StarsKeyForLevel(GlobalVariables::iCurrentLevel);
    const int stored = kv::Prefs::GetInt(key);
    // The best result is kept: a poorer replay never lowers the stars.
    if (stored < unlockedStars) kv::Prefs::SetInt(key, unlockedStars);
    kv::Log::Info("Previous stars :" + std::to_string(stored) +
                  "    current stars : " + std::to_string(unlockedStars));
    const LevelData* data = _scrLevelData.get();
    coinsColledted = !data                ? 0
                     : unlockedStars >= 3 ? data->mi_CoinReward3
                     : unlockedStars == 2 ? data->mi_CoinReward2
                     : unlockedStars == 1 ? data->mi_CoinReward1
                                          : 0;
    // Stored before the pop-up shows, so nothing after this can lose them.
    te::AddCoins(coinsColledted);
    Invoke("SetXPandStarsCount", 0.5);
}

void GamePlayManager::SetXPandStarsCount() {
    te::ShowText(_LC_XP, std::to_string(mi_XPPoint));
    te::ShowText(_LC_Distance, te::DecimalText(InGameDistance));
    te::ShowText(_LC_Rewards, std::to_string(coinsColledted));
    const kv::Ref<kv::GameObject>* stars[] = {&_LC_S1, &_LC_S2, &_LC_S3};
    for (int i = 0; i < 3; ++i) {
        kv::GameObject* star = stars[i]->get();
        if (!star) continue;
        if (kv::Image* image = star->GetComponent<kv::Image>())
            image->setEnabled(unlockedStars > i);
        kv::TweenSettings pop;
        pop.duration = 0.1;
        pop.ease = kv::Ease::Spring;
        kv::Tween::ScaleFrom(star, kv::Vec3(1.5f, 1.5f, 0.5f), pop);
    }
}

// ---- a race won ----

void GamePlayManager::OnLevelCompleted() {
    kv::Log::Info(std::string("######### LEVEL COMPLETE ############## ") +
                  te::StateName(GlobalVariables::mGameState));
    // A race is decided once: a verdict that arrives after the run has ended
    // (the loser running a signal, a second finish) must not pay again.
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    if (SoundController* sound = SoundController::Instance()) sound->PlayLevelComplete();
    calculateStarsAndCoinsGained();
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    mb_isLevelWin = true;
    te::AddCoins(te::RacePrize());
    EnabledLevelCompletePopUp();
}

void GamePlayManager::calculateStarsAndCoinsGained() {
    RequestToCounter(_LC_TotalCoins.get(), 0, static_cast<float>(GameManager::totalCoins), 0.5f, 1,
                     "OnUpdateTotalCoinLC");
    te::ShowText(_LC_Rewards, std::to_string(te::RacePrize()));
}

void GamePlayManager::EnabledLevelCompletePopUp() {
    kv::Log::Info("EnabledLevelCompletePopUp");
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    _ExitState = static_cast<int>(eGAME_STATE::LevelComplete);
    te::ShowPanel(*this, _LevelComplete);
    if (te::IsRace()) SetInviisbleLayer(_MapUI.get());
    SetInviisbleLayer(_GamePlayUI.get());
    if (ButtonAnims* failed = _LevelFailed.get()) failed->gameObject().SetActive(false);
    Invoke("CheckForRateOrSharePopUp", 4);
}

// ---- a run failed ----

void GamePlayManager::OnLevelFailed() {
    kv::Log::Info("######### LEVEL FAIL ##############");
    const eGAME_STATE state = GlobalVariables::mGameState;
    // "Exit" on the exit pop-up during play has already marked the run lost
    // (LevelFailed) before it calls here; it still needs its failure pop-up,
    // or the player would be left with neither a pop-up nor controls.
    const bool leftDuringPlay =
        InPlayArea && !mb_isLevelWin &&
        (state == eGAME_STATE::LevelFailed || state == eGAME_STATE::GamePlay);
    if (!leftDuringPlay) {
        if (state != eGAME_STATE::GamePlay) return;
        if (mb_isTimeUp)
            if (kv::GameObject* timesUp = Find("TimesUpText")) {
                timesUp->SetActive(true);
                if (kv::Text* t = timesUp->GetComponent<kv::Text>()) t->setEnabled(true);
            }
        if (!te::IsRace() && !levelCrashed && !mb_isTimeUp) {
            OnLevelCrashed();
            return;
        }
    }
    // Final: the crash dialog, if it was up, has nothing left to count.
    CancelInvoke("StartCountDown");
    fillamount = 100;
    te::HidePanelAnimated(*this, _LevelCrashed);
    SetCameraBasedOnTag(10);
    if (SoundController* sound = SoundController::Instance()) sound->PlayLevelFailed();
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    mb_isLevelWin = false;
    mb_IsBreak = true;
    Invoke("EnableLevelFailedPopUp", 0.5);
}

void GamePlayManager::EnableLevelFailedPopUp() {
    if (GlobalVariables::mGameState != eGAME_STATE::LevelFailed) return;
    const bool race = te::IsRace();
    if (!race)
        if (GameManager* profile = GameManager::Instance()) {
            // Whole kilometres, a half to the even neighbour.
            const int km = static_cast<int>(std::nearbyint(InGameDistance));
            profile->distance = SaturatingAdd(profile->distance, km);
            kv::Prefs::SetInt(PrefKeys::distance, profile->distance);
        }
    if (!race) {
        RequestToCounter(_LF_Coins.get(), 0, static_cast<float>(InGameCoins), 1, 0,
                         "OnUpdateInGame");
        RequestToCounter(_LF_Distance.get(), 0, InGameDistance, 1, 0.5f, "OnUpdateDistance");
        te::ShowText(_LF_Title, mb_isTimeUp ? "Time Out!" : "");
    }
    RequestToCounter(_LF_TotalCoins.get(), 0, static_cast<float>(GameManager::totalCoins), 1, 1,
                     "OnUpdateTotalCoin");
    InPlayArea = false;
    te::ShowPanel(*this, _LevelFailed);
    SetInviisbleLayer(_GamePlayUI.get());
    if (race) SetInviisbleLayer(_MapUI.get());
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    _ExitState = static_cast<int>(eGAME_STATE::LevelFailed);
    if (!IsCareer()) Invoke("CheckForRateOrSharePopUp", 4);
}

// ---- counters ----

void GamePlayManager::OnUpdateTotalCoin(float value) {
    te::ShowText(_LF_TotalCoins, std::to_string(te::WholeNumber(value)));
}
void GamePlayManager::OnUpdateTotalCoinLC(float value) {
    te::ShowText(_LC_TotalCoins, std::to_string(te::WholeNumber(value)));
}
void GamePlayManager::OnUpdateInGame(float value) {
    te::ShowText(_LF_Coins, std::to_string(te::WholeNumber(value)));
}
void GamePlayManager::OnUpdateDistance(float value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f Km", static_cast<double>(value));
    te::ShowText(_LF_Distance, buf);
}

void GamePlayManager::DescribeTrackEventsAndScoring(kv::TypeBuilder<GamePlayManager>& t) {
    t.Method("SetWarningText", &GamePlayManager::SetWarningText);
    t.Method("OnStationReacheStartAniamtion", &GamePlayManager::OnStationReacheStartAniamtion);
    t.Method("VWatchedContinue", &GamePlayManager::VWatchedContinue);
    t.Method("StopTrainImediatly", &GamePlayManager::StopTrainImediatly);
    t.Method("TakeReverseDirection", &GamePlayManager::TakeReverseDirection);
    t.Method("ChangeToNormalDirection", &GamePlayManager::ChangeToNormalDirection);
    t.Method("freezeRigidBodies", &GamePlayManager::freezeRigidBodies);
    t.Method("UnFreezeRigidBodies", &GamePlayManager::UnFreezeRigidBodies);
    t.Method("calculateStarsCountInUpdate", &GamePlayManager::calculateStarsCountInUpdate);
    t.Method("CheckForLevelComplete", &GamePlayManager::CheckForLevelComplete);
    t.Method("GoAgain", &GamePlayManager::GoAgain);
    t.Method("Levels_LevelCompleted", &GamePlayManager::Levels_LevelCompleted);
    t.Method("calculateStarsAndCoins_levels", &GamePlayManager::calculateStarsAndCoins_levels);
    t.Method("SetXPandStarsCount", &GamePlayManager::SetXPandStarsCount);
    t.Method("OnLevelCompleted", &GamePlayManager::OnLevelCompleted);
    t.Method("calculateStarsAndCoinsGained", &GamePlayManager::calculateStarsAndCoinsGained);
    t.Method("EnabledLevelCompletePopUp", &GamePlayManager::EnabledLevelCompletePopUp);
    t.Method("OnUpdateTotalCoin", &GamePlayManager::OnUpdateTotalCoin);
    t.Method("OnUpdateTotalCoinLC", &GamePlayManager::OnUpdateTotalCoinLC);
    t.Method("OnUpdateInGame", &GamePlayManager::OnUpdateInGame);
    t.Method("OnUpdateDistance", &GamePlayManager::OnUpdateDistance);
}

}  // namespace kovalane
