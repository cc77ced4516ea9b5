// The run controller: track events and crash recovery.
//
// What it is for: what the track reports (a horn zone entered or left, a
// horn sounded, a red signal passed, a station stop, a tunnel, a fixed
// camera, a crash) turns into a floating warning, a reward or a penalty, a
// view or a new run state here. A crash opens the crash dialog with its
// countdown; a continue paid by a video backs the train away and then
// forward again.
// The one decision to know: a coin reward or penalty goes to the coin
// ledger the moment it happens; the run's own counters never drop below 0,
// and a penalty larger than the stored balance leaves the balance alone.
// What it never does: move the train except through the brake, the
// throttle it publishes and freezing its bodies.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/core/CoinLedger.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GamePlayManager.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/LevelEnabler.h"
#include "game/run/internal/RunSupport.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/train/AIWayPointMovement.h"
#include "game/train/TrainBreakScript.h"
#include "game/train/TrainMovementScript.h"
#include "game/train/TrainWreck.h"
#include "game/train/internal/ForeignFields.h"

namespace kovalane {

using namespace run;

namespace {

// The crash dialog's countdown steps far more often than frames come.
constexpr double kCountDownPeriod = 0.005;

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

}  // namespace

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
            SetWarningText("- 100XP", kRed, 0);
            mi_XPPoint = std::max(0, mi_XPPoint - 100);
            calculateStarsCountInUpdate();
        } else {
            SetWarningText("-50 Coins", kRed, 0);
            InGameCoins = std::max(0, InGameCoins - 50);
            CoinLedger::TrySpend(50, "crossing not warned");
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
        SetWarningText("+250XP", kWhite, 0);
    } else {
        SetWarningText("+250 Coins", kWhite, 0);
        InGameCoins = SaturatingAdd(InGameCoins, 250);
        CoinLedger::Add(250, "horn at a crossing");
    }
}

void GamePlayManager::OnSignalBroke() {
    if (IsCareer()) {
        SetWarningText("Signal broke -100xp", kRed, 0);
        mi_XPPoint = std::max(0, mi_XPPoint - 100);
        calculateStarsCountInUpdate();
        return;
    }
    // A race shows no amount, yet the signal costs the same there.
    SetWarningText(IsRace() ? "Signal broke" : "Signal broke -100 Coins", kRed, 0);
    InGameCoins = std::max(0, InGameCoins - 100);
    if (GameManager::Instance()) CoinLedger::TrySpend(100, "red signal passed");
}

void GamePlayManager::OnSignalBrokeMP() {
    SetWarningText("Signal broke.", kRed, 0);
}

// ---- stations ----

void GamePlayManager::ShowStationsReached() {
    kv::Text* stops = _StopsText.get();
    if (!stops) return;
    if (IsCareer()) {
        const levelManager* builder = levelManager::mee();
        stops->text = std::to_string(levelManager::stationsreached) + "/" +
                      std::to_string(builder ? builder->NumofStations : 0);
    } else {
        stops->text = "Stations " + std::to_string(levelManager::stationsreached);
    }
}

void GamePlayManager::OnStationStop() {
    cameraOldTag = iCameraCurrentView;
    SetWarningText("Station Reached", kGreen, 0);
    SetCameraBasedOnTag(2);
    GlobalVariables::SetRunState(eGAME_STATE::Station, "station stop, doors open");
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) train = TrainMovementScript::Instance();
    if (train) train->OpenDoor();
    // Remembered now: the volume is switched off as the train rests in it,
    // and five seconds later its station is the one that is done with.
    stationStopVolume_ = StopVolumeOf(train);

    if (!IsRace()) {
        OnStationReacheStartAniamtion();
        if (GameManager* profile = GameManager::Instance()) {
            profile->stationCount = SaturatingAdd(profile->stationCount, 1);
            kv::Prefs::SetInt(PrefKeys::stationCount, profile->stationCount);
        } else {
            kv::Prefs::SetInt(PrefKeys::stationCount,
                              SaturatingAdd(kv::Prefs::GetInt(PrefKeys::stationCount), 1));
        }
        levelManager::stationsreached += 1;
        ShowStationsReached();
    }

    if (IsEndless()) {
        GameTimerHandler* timer = GameTimerHandler::Instance();
        if (timer && timer->isTimmerUpdate) {
            kv::Log::Info("Reached in Time");
            InGameCoins = SaturatingAdd(InGameCoins, 500);
            SetWarningText("+500 Coins", kWhite, 0);
            CoinLedger::Add(500, "station reached in time");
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
        StartWalking(*character);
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
    // The crash dialog is shown over the wreck; a continue goes back to the
    // view the player drove in.
    if (iCameraCurrentView != 10) cameraOldTag = iCameraCurrentView;
    SetCameraBasedOnTag(10);
    ShowPanel(*this, _LevelCrashed);
    levelCrashed = true;
    CancelInvoke("StartCountDown");
    StartCountDown();
    InvokeRepeating("StartCountDown", kCountDownPeriod, kCountDownPeriod);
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
    FailTheRun(*this);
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
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "crash continue paid by a video");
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
    if (iCameraCurrentView == 10) SetCameraBasedOnTag(cameraOldTag);
    kv::Log::Info("--Change Direction to backwards");
    PutTheWreckBack();
    UnFreezeRigidBodies();
    f_DiffInSpeed = 1;
    isReverse = true;
    LevelEnabler::TrainDirection = -1;
    Invoke("ChangeToNormalDirection", normalDirectionDuration);
    kv::Log::Info("TrainDir: " + std::to_string(LevelEnabler::TrainDirection) + " isReverse: " +
                  YesNo(isReverse) + " f_DiffInSpeed: " + DecimalText(f_DiffInSpeed));
    if (kv::World* world = kv::World::Current())
        for (kv::GameObject* smoke : world->FindAllWithTag("Explosions")) world->Destroy(smoke);
    if (AIWayPointMovement* traffic = TrafficOf(TrainCollisionHandler::AiMovingTrainCollider.get()))
        traffic->OnRequestToSetInitialPosition();
    if (kv::Text* alert = crashResetAlertText.get()) alert->gameObject().SetActive(true);
}

// A continue after a wreck: every car back where it stood when it hit, on the rails.
void GamePlayManager::PutTheWreckBack() {
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) train = TrainMovementScript::Instance();
    if (TrainWreck* wreck = train ? TrainWreck::Of(train->gameObject()) : nullptr) wreck->Restore();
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
            TrafficOf(TrainCollisionHandler::AiMovingTrainCollider.get())) {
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

}  // namespace kovalane
