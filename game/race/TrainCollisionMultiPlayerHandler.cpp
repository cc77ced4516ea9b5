// Race triggers and the opponent.
//
// What it is for: in a race both trains meet the same kinds of volume as in
// a single-player run, but each train answers for itself, the opponent makes
// its own choices, and the race is decided here: the finish line, a race
// signal passed at red, or a crash.
// The one decision to know: the race is decided once. The first verdict is
// recorded on the race manager and every later one (the other train reaching
// the finish, the opponent running a signal after the player has crossed the
// line) is ignored, so the prize of a win is paid once and a won race cannot
// be lost afterwards. The run controller's own end of the run (its timer)
// counts as a verdict too.
// What it never does: pay or charge coins; the run controller pays the
// prize when told the race is won. It reaches the run controller's verdict
// operations by their registered names.

#include "game/race/TrainCollisionMultiPlayerHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/camera/TrainStaticCamera.h"
#include "game/core/GlobalVariables.h"
#include "game/race/TrainMultiPlayerManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/GamePlayManager.h"
#include "game/run/LevelEnabler.h"
#include "game/run/RunEnding.h"
#include "game/track/InstructionTriggerScript.h"
#include "game/track/OnTriggerFunctionalities.h"
#include "game/track/TrainSignalHandler.h"
#include "game/track/TriggerPropertiesForTrain.h"
#include "game/track/internal/TrainVolumes.h"
#include "game/train/TrainAIEnableOnTrigger.h"
#include "game/train/TrainBreakScript.h"
#include "game/train/TrainMovementScript.h"
#include "game/train/TrainWreck.h"

namespace kovalane {

using trackvolumes::ColliderOf;
using trackvolumes::RaiseHint;
using trackvolumes::SignalOf;

namespace {
kv::LazyInstance<TrainCollisionMultiPlayerHandler> sInstance;

// An opponent keeps driving this long after a signal alert before it brakes.
constexpr double kOpponentBrakeDelay = 2.0;

const char* KindName(eTRIGGER_STATE kind) {
    const auto* info = kv::EnumSlot<eTRIGGER_STATE>::info;
    const char* name = info ? info->NameOf(static_cast<int>(kind)) : nullptr;
    return name ? name : "?";
}

bool RaceRunning() {
    const TrainMultiPlayerManager* race = TrainMultiPlayerManager::Instance();
    return race && race->isAIEnabled;
}

// The train a handler belongs to: the root its movement component sits on.
kv::GameObject& TrainRoot(kv::GameObject& engine) {
    if (auto* movement = engine.GetComponentInParent<TrainMovementScript>())
        return movement->gameObject();
    return engine;
}
}  // namespace

TrainCollisionMultiPlayerHandler* TrainCollisionMultiPlayerHandler::Instance() {
    return sInstance.Get();
}

void TrainCollisionMultiPlayerHandler::OnCreate() {
    // A race train is built standing: its movement wakes when the race starts.
    if (_trainMovementScript.get()) return;
    _trainMovementScript = gameObject().GetComponentInParent<TrainMovementScript>();
    if (TrainMovementScript* movement = _trainMovementScript.get()) movement->setEnabled(false);
}

std::string TrainCollisionMultiPlayerHandler::TrainName() const {
    return TrainRoot(gameObject()).name();
}

void TrainCollisionMultiPlayerHandler::OnTriggerEnter(const kv::TriggerEvent& e) {
    if (!IsEngine || !RaceRunning()) return;
    kv::GameObject* volume = e.other.get();
    if (!volume) return;
    GamePlayManager* gm = GamePlayManager::Instance();
    auto* data = volume->GetComponent<TriggerPropertiesForTrain>();
    if (!data) {
        RaiseHint(*volume, e.collider, gm);
        return;
    }
    _TriggerScript = data;

    bool decide = false;
    switch (data->mTriggerState) {
        case eTRIGGER_STATE::SpeedLimiter:
            // Each train keeps its own limit; the display shows the last one met.
            if (TrainMovementScript* own = _trainMovementScript.get())
                own->ResetSpeedLimiterValues(data->SpeedLimit);
            break;
        case eTRIGGER_STATE::Horn:
            if (gm) gm->OnResetHornBool(true);
            break;
        case eTRIGGER_STATE::HornGateClose:
            if (auto* gate = volume->GetComponent<OnTriggerFunctionalities>()) gate->OnTriggered();
            break;
        case eTRIGGER_STATE::DirectionChangeEnable:
            kv::Log::Info(TrainName() + " : this");
            if (gm)
                gm->mDirectionToChange =
                    data->mb_IsFakeDirectionAvalaiable ? data->mFakeDirection : data->mDirection;
            decide = true;
            break;
        case eTRIGGER_STATE::StationStop:
            _cCollider = ColliderOf(e.collider, volume);
            mb_IsStationTriggered = true;
            break;
        case eTRIGGER_STATE::DirectionChangeDisable:
            if (gm) {
                if (LevelEnabler::TrainDirection == 1)
                    gm->mDirectionToChange = eDIRECTION_TO_CHANGE::None;
                else if (LevelEnabler::TrainDirection == -1)
                    gm->mDirectionToChange = data->mDirection;
            }
            break;
        case eTRIGGER_STATE::AITrainStart:
        case eTRIGGER_STATE::AICarStart:
            if (auto* traffic = volume->GetComponent<TrainAIEnableOnTrigger>())
                traffic->OnTriggerToEnableAIMovement();
            break;
        case eTRIGGER_STATE::TrainSignalAlert:
            if (TrainSignalHandler* signal = SignalOf(*volume)) signal->SetSignalToRed();
            if (auto* box = volume->GetComponent<kv::BoxCollider>()) box->setEnabled(false);
            break;
        case eTRIGGER_STATE::TrainSignalAlertExit:
            if (gm) gm->OnSignalBroke();
            break;
        case eTRIGGER_STATE::LeftTrainStationTrigger:
            if (gm) gm->mb_IsStationLeftSide = true;
            decide = true;
            break;
        case eTRIGGER_STATE::RightTrainStationTrigger:
            if (gm) gm->mb_IsStationLeftSide = false;
            decide = true;
            break;
        case eTRIGGER_STATE::StaticCameraEntry:
            if (auto* cam = volume->GetComponent<TrainStaticCamera>())
                if (gm) gm->OnStaticCameraEntry(cam->_staticCameraTransform.get());
            break;
        case eTRIGGER_STATE::StaticCameraExit:
            if (gm) gm->OnStaticCameraExit();
            break;
        case eTRIGGER_STATE::TunnelStaticCameraEntry:
            if (gm) gm->OnTunnelEnterTrain(true);
            break;
        case eTRIGGER_STATE::TunnelStaticCameraExit:
            if (gm) gm->OnTunnelEnterTrain(false);
            break;
        case eTRIGGER_STATE::TrainSignalAlertMP: {
            kv::Log::Info("-- TrainSignalAlertMP" + TrainName());
            TrainSignalHandler* signal = SignalOf(*volume);
            const float hold = signal ? signal->multiplayerSignalTime : 0.f;
            kv::StartRoutine(*this, ieRequestToSignal(ColliderOf(e.collider, volume), hold));
            decide = true;
            break;
        }
        case eTRIGGER_STATE::TrainSignalAlertExitMP:
            if (gm) gm->OnSignalBrokeMP();
            // The opponent running the red hands the player the race.
            Decide(isAI, kVerdictRedSignal);
            break;
        default:
            break;
    }
    if (decide) AiCheck(data);
}

kv::Routine TrainCollisionMultiPlayerHandler::ieRequestToSignal(kv::Ref<kv::BoxCollider> col,
                                                                float signalDelay) {
    kv::BoxCollider* alert = col.get();
    TrainSignalHandler* signal = alert ? SignalOf(alert->gameObject()) : nullptr;
    kv::Ref<TrainSignalHandler> held = signal;
    if (signal) signal->SetSignalToRed();
    // The alert fires once: the train behind does not restart the clock.
    if (alert) alert->setEnabled(false);
    co_await kv::WaitSeconds{signalDelay};
    if (TrainSignalHandler* s = held.get()) s->SetSignalToGreen();
}

void TrainCollisionMultiPlayerHandler::AiCheck(TriggerPropertiesForTrain* trigger) {
    if (!isAI || !trigger) return;
    TrainMultiPlayerManager* race = TrainMultiPlayerManager::Instance();
    const int level = race ? race->inteligenceLevel : 1;
    kv::Log::Info(std::string("--Ai check..") + KindName(trigger->mTriggerState));
    switch (trigger->mTriggerState) {
        case eTRIGGER_STATE::DirectionChangeEnable: {
            chancesToFail = kv::Random::Shared().Range(0, 100);
            kv::Log::Info("--IntelegenceLvl: " + std::to_string(level) +
                          " chancesToFail: " + std::to_string(chancesToFail));
            // The weak levels miss a quarter of their junctions.
            if (level <= 2 && chancesToFail < 25) {
                kv::Log::Info("--So AI Direction Fials");
                return;
            }
            // The real direction, never the decoy one a fake arrow shows.
            if (GamePlayManager* gm = GamePlayManager::Instance())
                gm->ChangeAIDirection(trigger->mDirection);
            break;
        }
        case eTRIGGER_STATE::TrainSignalAlertMP: {
            Invoke("OpponentBrakes", kOpponentBrakeDelay);
            TrainSignalHandler* signal = SignalOf(trigger->gameObject());
            const float hold = signal ? signal->multiplayerSignalTime : 0.f;
            kv::Log::Info("--SignalTime:: " + std::to_string(hold));
            // A signal that clears before the brake would bite must not
            // leave the opponent braked for good: it resumes after braking.
            Invoke("ApplySpeetoAI", std::max<double>(hold, kOpponentBrakeDelay));
            break;
        }
        case eTRIGGER_STATE::LeftTrainStationTrigger:
        case eTRIGGER_STATE::RightTrainStationTrigger:
            // A station ends the opponent's run: nothing resumes it.
            Invoke("OpponentBrakes", kOpponentBrakeDelay);
            break;
        default:
            break;
    }
}

// The opponent's brake goes through the brake control, as the player's does;
// a scene without one still stops the opponent.
void TrainCollisionMultiPlayerHandler::OpponentBrakes() {
    if (TrainBreakScript* brake = TrainBreakScript::Instance()) {
        brake->UseAIBreak();
    } else if (GamePlayManager* gm = GamePlayManager::Instance()) {
        if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
        gm->f_DiffInSpeed_AI = -1;
        gm->mb_IsAIBreak = true;
    }
}

void TrainCollisionMultiPlayerHandler::ApplySpeetoAI() {
    if (TrainBreakScript* brake = TrainBreakScript::Instance())
        brake->PostAIBreak();
    else if (GamePlayManager* gm = GamePlayManager::Instance())
        gm->mb_IsAIBreak = false;
    if (GamePlayManager* gm = GamePlayManager::Instance())
        if (TrainMultiPlayerManager* race = TrainMultiPlayerManager::Instance())
            gm->f_DiffInSpeed_AI = race->OpponentThrottle();
    kv::Log::Info("-- Apply speed now::");
}

void TrainCollisionMultiPlayerHandler::OnTriggerExit(const kv::TriggerEvent& e) {
    if (!IsEngine) return;
    kv::GameObject* volume = e.other.get();
    if (!volume) return;
    auto* data = volume->GetComponent<TriggerPropertiesForTrain>();
    if (!data) return;
    _TriggerScript = data;
    if (data->mTriggerState == eTRIGGER_STATE::StationStop) {
        kv::BoxCollider* left = ColliderOf(e.collider, volume);
        if (left && left == _cCollider.get()) {
            left->setEnabled(false);
            _cCollider = nullptr;
        }
        mb_IsStationTriggered = false;
    } else if (data->mTriggerState == eTRIGGER_STATE::Horn) {
        if (GamePlayManager* gm = GamePlayManager::Instance()) gm->OnResetHornBool(false);
        volume->SetActive(false);
    }
}

void TrainCollisionMultiPlayerHandler::OnCollision(const kv::CollisionEvent& e) {
    if (!RaceRunning() || GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    kv::GameObject* other = e.other.get();
    if (!other) return;
    if (e.otherTag == "Obstacle") {
        Crash(e, *other);
        Decide(isAI, kVerdictCrash);
    } else if (e.otherTag == "RaceWin") {
        Decide(!isAI, kVerdictFinish);
    }
}

void TrainCollisionMultiPlayerHandler::Crash(const kv::CollisionEvent& e,
                                             kv::GameObject& obstacle) {
    const kv::Vec3 at =
        e.contactPoints.empty() ? obstacle.transform().position() : e.contactPoints.front();
    kv::Log::Info("--ObstacleName: " + obstacle.name() + " hit by " + TrainName());
    if (TrainMovementScript* movement = _trainMovementScript.get())
        movement->OnCollisionDisableLimits();
    CreateParticleOnCollision(at);
    if (SoundController* sounds = SoundController::Instance()) sounds->TrainCrash();
    // Off the rails: the engine and the coaches are thrown where the crash sends them.
    TrainWreck::Wreck(TrainRoot(gameObject()), at);
}

void TrainCollisionMultiPlayerHandler::Decide(bool playerWins, const char* why) {
    TrainMultiPlayerManager* race = TrainMultiPlayerManager::Instance();
    if (!race) return;
    const eGAME_STATE state = GlobalVariables::mGameState;
    if (race->raceResult != 0 || state == eGAME_STATE::LevelComplete ||
        state == eGAME_STATE::LevelFailed) {
        kv::Log::Info(std::string("--Race already decided; ignoring ") + why + " of " +
                      TrainName());
        return;
    }
    race->raceResult = playerWins ? 1 : 2;
    kv::Log::Info(std::string(playerWins ? "--Race won: " : "--Race lost: ") + why + " (" +
                  TrainName() + ")");
    GamePlayManager* gm = GamePlayManager::Instance();
    if (!gm) {
        kv::Log::Warning("race: no run controller to hand the verdict to");
        return;
    }
    gm->raceVerdict = why;  // the result's title says how it was decided
    if (playerWins) {
        gm->OnLevelCompleted();
    } else {
        gm->OnLevelFailed();
    }
}

void TrainCollisionMultiPlayerHandler::DisableCollider() {
    if (kv::BoxCollider* c = _cCollider.get()) c->setEnabled(false);
}

void TrainCollisionMultiPlayerHandler::CreateParticleOnCollision(kv::Vec3 position) {
    kv::GameObject* original = _Particle.get();
    if (!original) return;
    kv::GameObject* effect = kv::Instantiate(*original, &gameObject());
    if (effect) {
        effect->SetActive(true);
        effect->transform().setPosition(position);
    }
}

KV_REGISTER_COMPONENT(TrainCollisionMultiPlayerHandler) {
    t.Field("IsEngine", &TrainCollisionMultiPlayerHandler::IsEngine);
    t.Field("mb_IsStationTriggered", &TrainCollisionMultiPlayerHandler::mb_IsStationTriggered);
    t.Field("_TriggerScript", &TrainCollisionMultiPlayerHandler::_TriggerScript);
    t.Field("_cCollider", &TrainCollisionMultiPlayerHandler::_cCollider);
    t.Field("_trainMovementScript", &TrainCollisionMultiPlayerHandler::_trainMovementScript);
    t.Field("isAI", &TrainCollisionMultiPlayerHandler::isAI);
    t.Field("_Particle", &TrainCollisionMultiPlayerHandler::_Particle);
    t.Field("chancesToFail", &TrainCollisionMultiPlayerHandler::chancesToFail);
    t.Method("ApplySpeetoAI", &TrainCollisionMultiPlayerHandler::ApplySpeetoAI);
    t.Method("AiCheck", &TrainCollisionMultiPlayerHandler::AiCheck);
    t.Method("ieRequestToSignal", &TrainCollisionMultiPlayerHandler::ieRequestToSignal);
    t.Method("OpponentBrakes", &TrainCollisionMultiPlayerHandler::OpponentBrakes);
    t.Method("DisableCollider", &TrainCollisionMultiPlayerHandler::DisableCollider);
    t.Method("CreateParticleOnCollision",
             &TrainCollisionMultiPlayerHandler::CreateParticleOnCollision);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
