// The autopilot.
//
// What it is for: a run that drives itself, so a headless run (and a scenario)
// can prove a line can be played and report what a drive earned, and a
// reckless drive can prove that running signals and obstacles is punished.
// The one decision to know: it acts only through the controls a player
// touches: the throttle slider's value, the brake and horn buttons' press and
// release, the reverse button, the junction slider and its spring-back. So
// every rule of the run (the tutorial's gates, the brake's ignoring presses
// outside play) holds for it exactly as for a finger.
// What it never does: write the run controller's throttle or brake, move the
// train, or use any randomness but the game's seeded service.
// Looking ahead: every fifth of a second it walks the rails ahead of the
// engine (RailRouteAhead) and measures the distance to each trigger volume
// and obstacle on that route; between walks the distances shrink by the
// distance driven. The judgement itself is AutopilotDecision.

#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/assembly/PatternController.h"
#include "game/assembly/levelManager.h"
#include "game/autopilot/AutopilotProbe.h"
#include "game/core/GlobalVariables.h"
#include "game/levels/levelselectionNew.h"
#include "game/run/GamePlayManager.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/LevelEnabler.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/track/TriggerPropertiesForTrain.h"
#include "game/train/HornCheckScript.h"
#include "game/train/TrainBreakScript.h"
#include "game/train/TrainDirectionChangeController.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

namespace {
kv::Ref<Autopilot> sCurrent;

// How often the route ahead is walked again, seconds of game time.
constexpr float kReplanPeriod = 0.2f;
// How often the scene is searched again for trigger volumes and obstacles.
constexpr float kSearchPeriod = 2.f;
// Seconds the wheels' brake drag takes to bite: the drive plans with it. The
// drag builds up gradually, so this is generous, and the plan takes only 80 %
// of the measured brake.
constexpr float kBrakeDelay = 3.f;
// The rails' rolling resistance, m/s^2: what slows a train when the brake's share has gone.
constexpr float kBrakeFloor = 0.02f;
// The train's front stops this far short of a red signal's exit volume and of an obstacle.
constexpr float kSignalMargin = 5.f;
constexpr float kObstacleMargin = 8.f;
// Metres short of a red signal's stop point where a creeping train may stand.
constexpr float kSignalSlack = 15.f;
constexpr float kLineEndMargin = 15.f;
// Standing within this many metres of a red signal's stop point is a wait at
// the red. Standing is what a platform takes as a stop: the readout shows 0
// and the wheel turns at 1 m/s at most (the brake's drag fades with the
// speed, so the last crawl dies away slowly).
constexpr float kStandingSpeed = 1.0f;
constexpr float kRedStopReach = 30.f;

const char* StateName() {
    const auto* info = kv::EnumSlot<eGAME_STATE>::info;
    const char* name = info ? info->NameOf(static_cast<int>(GlobalVariables::mGameState)) : nullptr;
    return name ? name : "";
}

std::string Number(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

TrainBreakScript* FindBrakeButton(bool reverse) {
    kv::World* w = kv::World::Current();
    if (!w) return nullptr;
    for (TrainBreakScript* b : w->FindObjectsOfType<TrainBreakScript>())
        if (b->isReverse == reverse) return b;
    return nullptr;
}
}  // namespace

Autopilot* Autopilot::Current() {
    return sCurrent.get();
}

void Autopilot::Engage(AutopilotMode newMode) {
    Autopilot* a = sCurrent.get();
    if (!a) {
        kv::World* w = kv::World::Current();
        if (newMode == AutopilotMode::Off || !w) return;
        kv::GameObject* o = w->CreateObject("Autopilot");
        w->MarkSurvivesLoad(o);
        a = o->AddComponent<Autopilot>();
        sCurrent = a;
    }
    if (newMode == AutopilotMode::Off && a->mode != AutopilotMode::Off)
        a->ReleaseAll(a->run_.get());
    if (a->mode != newMode)
        kv::Log::Info(std::string("autopilot: ") + (newMode == AutopilotMode::Off ? "off"
                                                    : newMode == AutopilotMode::Normal
                                                        ? "driving"
                                                        : "driving recklessly"));
    a->mode = newMode;
}

void Autopilot::Bind(GamePlayManager* gm, TrainMovementScript* train) {
    run_ = gm;
    train_ = train;
    probe_ = nullptr;
    engineBox_ = nullptr;
    places_.clear();
    sinceReplan_ = 1e9f;
    sinceSearch_ = 1e9f;
    brakeHeld_ = hornHeld_ = false;
    junctionSide_ = 0;
    lastOffer_ = eDIRECTION_TO_CHANGE::None;
    wasOverLimit_ = false;
    brakingFor_ = 0;
    standingInZone_ = 0;
    skippedZone_ = nullptr;
    waitingAt_ = nullptr;
    decision_.Reset();
    // A crash from before the autopilot took over is not its own.
    if (kv::BoxCollider* earlier = TrainCollisionHandler::disabledCollider.get())
        CountSeen(earlier);
    brakeButton_ = FindBrakeButton(false);
    reverseButton_ = FindBrakeButton(true);
    kv::World* w = kv::World::Current();
    hornButton_ = w ? w->FindObjectOfType<HornCheckScript>() : nullptr;
    if (!train) return;
    // The probe rides on the engine's trigger handler, so it sees the same
    // volumes the handler reports.
    kv::Component* handler = train->_scrEngineColliderScript.get();
    kv::GameObject* engine = handler ? &handler->gameObject() : nullptr;
    if (!engine) {
        if (kv::Rigidbody* body = train->_EngineRigidBody.get()) engine = &body->gameObject();
    }
    if (!engine) return;
    AutopilotProbe* probe = engine->GetComponent<AutopilotProbe>();
    if (!probe) probe = engine->AddComponent<AutopilotProbe>();
    probe_ = probe;
    countedSignals_ = probe->signalsRun;
    countedHorns_ = probe->hornsMissed;
    if (kv::BoxCollider* box = engine->GetComponent<kv::BoxCollider>()) {
        engineBox_ = box;
        frontOffset_ = std::max(0.f, box->center.z + box->size.z * 0.5f);
    }
}

void Autopilot::Step() {
    GamePlayManager* gm = GamePlayManager::Instance();
    TrainMovementScript* train = gm ? gm->_trainMovementScript.get() : nullptr;
    if (gm != run_.get() || train != train_.get() || (train && !probe_.get())) Bind(gm, train);
    if (!gm || !train || mode == AutopilotMode::Off) return;
    kv::Rigidbody* wheel =
        train->_WheelRigidBodys.empty() ? nullptr : train->_WheelRigidBodys.front().get();
    if (!wheel) return;

    const float dt = static_cast<float>(kv::Time::deltaTime());
    const float speed = glm::length(wheel->velocity());
    const bool playing = GlobalVariables::mGameState == eGAME_STATE::GamePlay;

    if (playing) {
        distanceKm += speed * dt / 1000.f;
        maxSpeed = std::max(maxSpeed, train->m_fTrainSpeed);
        const bool over = train->m_fTrainSpeed > static_cast<float>(train->m_iSpeedLimiterValue);
        if (over && !wasOverLimit_) ++overSpeeds;
        wasOverLimit_ = over;
    }
    if (AutopilotProbe* probe = probe_.get()) {
        for (const kv::Ref<kv::Component>& hit : probe->obstaclesHit) CountCrash(hit.get());
        probe->obstaclesHit.clear();
        signalsRun += probe->signalsRun - countedSignals_;
        hornsMissed += probe->hornsMissed - countedHorns_;
        countedSignals_ = probe->signalsRun;
        countedHorns_ = probe->hornsMissed;
        if (HornCheckScript* horn = hornButton_.get();
            horn && horn->isHornClick && probe->inHornZone)
            probe->hornSounded = true;
        probe->CheckZones();
        // A stop that counted switches its volume off under the standing engine
        // (no exit follows), so a zone the engine is in that goes dark with the
        // train at rest is a station made; the handler also switches a zone off
        // as a moving engine leaves it, and that is no stop.
        kv::BoxCollider* zone = probe->stationZone.get();
        if (zone && !zone->enabled()) {
            if (speed < 1.5f) ++stations;
            probe->stationZone = nullptr;
        } else if (zone && zone != skippedZone_.get() && speed < 0.3f) {
            // A train without a station check never has its stop counted; after
            // a fair wait it drives on rather than stand there for ever.
            standingInZone_ += dt;
            if (standingInZone_ > stationPatience) {
                kv::Log::Info("autopilot: the stop at " + zone->gameObject().name() +
                              " did not count; driving on");
                skippedZone_ = zone;
                standingInZone_ = 0;
            }
        } else if (!zone) {
            standingInZone_ = 0;
        }
    }

    // A coach's hit never reaches the engine's probe, and the handler switches
    // the obstacle off at once: its record of the last obstacle hit catches those.
    CountCrash(TrainCollisionHandler::disabledCollider.get());

    if (!playing) {
        // The brake answers only during play; let go so a press is fresh after.
        ReleaseAll(gm);
        lastSpeed_ = speed;
        return;
    }

    // Backwards without being sent back (the crash recovery's backing away is
    // the run controller's business): stand, then flip to forward.
    // A press the button refuses (its timer stopped) is tried again only now and then.
    sinceReversePress_ += dt;
    if (LevelEnabler::TrainDirection == -1 && !gm->isReverse && train->m_fTrainSpeed <= 0 &&
        reverseButton_.get() && sinceReversePress_ > 2.f) {
        sinceReversePress_ = 0;
        reverseButton_.get()->UseBreak();
        reverseButton_.get()->PostBreak();
    }

    LearnBrake(speed, dt);
    sinceReplan_ += dt;
    if (sinceReplan_ >= kReplanPeriod) {
        Replan(train, speed);
    } else {
        for (Place& p : places_) p.sight.distance -= speed * dt;
    }

    view_.speed = speed;
    view_.speedUnits = train->m_fTrainSpeed;
    view_.limit = train->m_iSpeedLimiterValue;
    // The limit of the last limit volume passed counts as well, should the
    // train not have taken it in yet.
    if (AutopilotProbe* probe = probe_.get(); probe && probe->seenLimit >= 0)
        view_.limit = std::min(view_.limit, probe->seenLimit);
    view_.topSpeedUnits = train->_fMaxSpeedOfTrain;
    view_.brakeRate = 0.8f * brakeRate;
    view_.brakeFloor = kBrakeFloor;
    view_.brakeDelay = kBrakeDelay;
    view_.inHornZone = probe_.get() && probe_.get()->inHornZone;
    view_.ahead.clear();
    kv::BoxCollider* zone = probe_.get() ? probe_.get()->stationZone.get() : nullptr;
    for (const Place& p : places_) {
        kv::BoxCollider* box = p.box.get();
        if (!box || !box->enabled()) continue;  // a signal cleared, a stop made, an obstacle gone
        if (box == skippedZone_.get()) continue;
        AutopilotSight s = p.sight;
        if (p.station) {
            // Inside the platform zone the stop point is its centre, or here once passed.
            if (box == zone)
                s.distance = std::max(0.f, s.distance);
            else if (s.distance < -1.f)
                continue;
        } else if (s.kind == AutopilotSight::Kind::StopPoint) {
            // A red signal or an obstacle still on the route ahead: stand here.
            s.distance = std::max(0.f, s.distance);
        } else if (s.distance < 0) {
            continue;  // a limit in force already, a horn zone entered (the probe knows)
        }
        view_.ahead.push_back(s);
    }
    for (const Place& p : places_)
        if (!p.box.get() && p.sight.kind == AutopilotSight::Kind::StopPoint)
            view_.ahead.push_back(p.sight);

    CountRedStop(speed);
    controls_ = decision_.Decide(view_, mode);
    Apply(gm, controls_);
    Junction(gm);
    lastSpeed_ = speed;
}

bool Autopilot::CountSeen(kv::Component* obstacle) {
    if (!obstacle) return false;
    for (const kv::Ref<kv::Component>& seen : crashedInto_)
        if (seen.get() == obstacle) return false;
    crashedInto_.emplace_back(obstacle);
    return true;
}

void Autopilot::CountCrash(kv::Component* obstacle) {
    if (!CountSeen(obstacle)) return;
    ++crashes;
    kv::Log::Info("autopilot: crashed into " + obstacle->gameObject().name());
}

void Autopilot::CountRedStop(float speed) {
    // The signal cleared (its exit volume off): the next wait there is a new one.
    if (kv::BoxCollider* box = waitingAt_.get(); box && !box->enabled()) {
        kv::Log::Info("autopilot: the signal cleared at " + Number(kv::Time::time(), 1) +
                      " s; driving on");
        waitingAt_ = nullptr;
    }
    // Brought to rest by a crash is no wait at a signal.
    GamePlayManager* gm = run_.get();
    if (speed > kStandingSpeed || !gm || gm->levelCrashed) return;
    for (const Place& p : places_) {
        kv::BoxCollider* box = p.box.get();
        if (!p.signal || !box || !box->enabled() || box == waitingAt_.get()) continue;
        // Standing short of the stop point, not past it.
        if (p.sight.distance > kRedStopReach || p.sight.distance < -2.f) continue;
        waitingAt_ = box;
        ++redStops;
        kv::GameObject* block = box->gameObject().parent();
        kv::Log::Info("autopilot: standing at the red signal " +
                      (block ? block->name() : box->gameObject().name()) + " at " +
                      Number(kv::Time::time(), 1) + " s");
        return;
    }
}

void Autopilot::Replan(TrainMovementScript* train, float speed) {
    sinceReplan_ = 0;
    places_.clear();
    kv::World* w = kv::World::Current();
    kv::Rigidbody* body = train->_EngineRigidBody.get();
    kv::GameObject* engine = engineBox_.get() ? &engineBox_.get()->gameObject()
                             : body           ? &body->gameObject()
                                              : nullptr;
    if (!w || !engine) return;
    const kv::Vec3 forward = engine->transform().forward() *
                             static_cast<float>(LevelEnabler::TrainDirection >= 0 ? 1 : -1);
    const float look = std::clamp(
        AutopilotDecision::BrakingDistance(speed, 0, view_) + speed * 3 + 80.f, 150.f, 1500.f);
    sinceSearch_ += kReplanPeriod;
    const bool search = sinceSearch_ >= kSearchPeriod;
    if (search) FindPlaces();
    if (!route_.Build(engine->transform().position(), forward, look, search)) return;

    for (const kv::Ref<TriggerPropertiesForTrain>& ref : volumes_) {
        TriggerPropertiesForTrain* t = ref.get();
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const eTRIGGER_STATE kind = t->mTriggerState;
        if (kind != eTRIGGER_STATE::SpeedLimiter && kind != eTRIGGER_STATE::Horn &&
            kind != eTRIGGER_STATE::TrainSignalAlertExit && kind != eTRIGGER_STATE::StationStop)
            continue;
        // A race train runs through stations: the stop would never count and
        // only hand the opponent the time it stood there.
        if (kind == eTRIGGER_STATE::StationStop && GlobalVariables::isMultiPlayerMode) continue;
        kv::BoxCollider* box = t->GetComponent<kv::BoxCollider>();
        if (!box || !box->enabled()) continue;
        const float d = route_.DistanceTo(*box, 0.5f);
        if (d < 0) continue;
        Place p;
        p.box = box;
        switch (kind) {
            case eTRIGGER_STATE::SpeedLimiter:
                p.sight = {AutopilotSight::Kind::SpeedLimit, d - frontOffset_, t->SpeedLimit};
                break;
            case eTRIGGER_STATE::Horn:
                p.sight = {AutopilotSight::Kind::HornZone, d - frontOffset_, 0};
                break;
            case eTRIGGER_STATE::TrainSignalAlertExit:
                p.sight = {AutopilotSight::Kind::StopPoint, d - frontOffset_ - kSignalMargin, 0,
                           kSignalSlack};
                p.signal = true;
                break;
            default: {
                // A platform: the engine stands at the middle of the stop zone.
                const float centre = route_.DistanceNearest(box->worldCenter(), 4.f);
                p.sight = {AutopilotSight::Kind::StopPoint, centre >= 0 ? centre : d, 0};
                p.station = true;
                break;
            }
        }
        places_.push_back(p);
    }
    for (const kv::Ref<kv::BoxCollider>& ref : obstacles_) {
        kv::BoxCollider* box = ref.get();
        if (!box || !box->enabled() || !box->gameObject().activeInHierarchy()) continue;
        const float d = route_.DistanceTo(*box, 0.3f);
        if (d < 0) continue;
        Place p;
        p.box = box;
        p.sight = {AutopilotSight::Kind::StopPoint, d - frontOffset_ - kObstacleMargin, 0};
        places_.push_back(p);
    }
    // No open track beyond: the wheels would run off the end, unless the line
    // is still being laid and the volume that lays its next stretch lies ahead.
    // A career level's builder says when its recipe is used up.
    bool laidFurther = false;
    const levelManager* builder = levelManager::LevelMode ? levelManager::mee() : nullptr;
    const bool recipeLeft =
        !builder || builder->tracknum < static_cast<int>(builder->textSplit.size());
    for (const kv::Ref<kv::BoxCollider>& ref :
         recipeLeft ? chainers_ : std::vector<kv::Ref<kv::BoxCollider>>{}) {
        kv::BoxCollider* box = ref.get();
        if (box && box->enabled() && box->gameObject().activeInHierarchy() &&
            route_.DistanceTo(*box, 0.5f) >= 0) {
            laidFurther = true;
            break;
        }
    }
    if (route_.endsAhead() && !laidFurther) {
        Place p;
        p.sight = {AutopilotSight::Kind::StopPoint, route_.length() - frontOffset_ - kLineEndMargin,
                   0};
        places_.push_back(p);
    }
}

void Autopilot::FindPlaces() {
    sinceSearch_ = 0;
    volumes_.clear();
    obstacles_.clear();
    kv::World* w = kv::World::Current();
    if (!w) return;
    for (TriggerPropertiesForTrain* t : w->FindObjectsOfType<TriggerPropertiesForTrain>(true)) {
        const eTRIGGER_STATE kind = t->mTriggerState;
        if (kind == eTRIGGER_STATE::SpeedLimiter || kind == eTRIGGER_STATE::Horn ||
            kind == eTRIGGER_STATE::TrainSignalAlertExit || kind == eTRIGGER_STATE::StationStop)
            volumes_.emplace_back(t);
    }
    chainers_.clear();
    for (PatternController* c : w->FindObjectsOfType<PatternController>(true))
        if (kv::BoxCollider* box = c->GetComponent<kv::BoxCollider>()) chainers_.emplace_back(box);
    for (kv::GameObject* o : w->FindAllWithTag("Obstacle"))
        if (kv::BoxCollider* box = o->GetComponent<kv::BoxCollider>(); box && !box->isTrigger)
            obstacles_.emplace_back(box);
}

void Autopilot::LearnBrake(float speed, float dt) {
    GamePlayManager* gm = run_.get();
    if (!brakeHeld_ || !gm || !gm->mb_IsBreak || dt <= 0) {
        brakingFor_ = 0;
        return;
    }
    brakingFor_ += dt;
    // Once the drag has built up, the slowing per frame is the brake's own.
    if (brakingFor_ > kBrakeDelay && speed > 2.f && lastSpeed_ > speed) {
        const float measured = std::max(0.f, (lastSpeed_ - speed) / dt - kBrakeFloor) / speed;
        brakeRate = std::clamp(0.97f * brakeRate + 0.03f * measured, 0.02f, 2.f);
    }
}

void Autopilot::Apply(GamePlayManager* gm, const AutopilotControls& c) {
    SetBrake(gm, c.brake);
    SetHorn(c.horn);
    if (kv::Slider* throttle = gm->_gAccelSlider.get()) {
        const float value =
            throttle->minValue + c.throttle * (throttle->maxValue - throttle->minValue);
        if (std::fabs(throttle->value - value) > 1e-4f) throttle->SetValue(value);
    }
}

void Autopilot::SetBrake(GamePlayManager* gm, bool on) {
    TrainBreakScript* button = brakeButton_.get();
    if (!button) return;
    if (on) {
        // A press outside play is ignored by the button; press again until it holds.
        if (!brakeHeld_ || !gm->mb_IsBreak) button->UseBreak();
        brakeHeld_ = true;
    } else if (brakeHeld_) {
        button->PostBreak();
        brakeHeld_ = false;
    }
}

void Autopilot::SetHorn(bool on) {
    HornCheckScript* horn = hornButton_.get();
    if (!horn || on == hornHeld_) return;
    hornHeld_ = on;
    if (on)
        horn->HornDown();
    else
        horn->HornUp();
}

void Autopilot::Junction(GamePlayManager* gm) {
    kv::Slider* slider = gm->_gDirectionChangeSlider.get();
    const eDIRECTION_TO_CHANGE offer = gm->mDirectionToChange;
    auto release = [&] {
        if (junctionSide_ != 0 && slider) {
            if (auto* spring = slider->GetComponent<TrainDirectionChangeController>())
                spring->Release();
            else
                slider->SetValue(0);
        }
        junctionSide_ = 0;
    };
    // The run hides the junction's arrows when it throws the points: that is
    // the branch taken, and the finger can leave the slider.
    auto thrown = [&] {
        kv::GameObject* junction = gm->PathChanger_obj.get();
        return junction && !junction->children().empty() &&
               !junction->children().front()->activeSelf();
    };
    if (offer != lastOffer_) {
        // On the endless line and in a race the run withdraws the offer the
        // frame it throws the points, so the branch is counted here.
        if (junctionSide_ != 0 && thrown()) ++junctions;
        release();
        // Take the branch or not: a coin from the game's seeded service.
        if (offer != eDIRECTION_TO_CHANGE::None && kv::Random::Shared().Range(0, 2) == 0)
            junctionSide_ = offer == eDIRECTION_TO_CHANGE::Left ? -1 : 1;
        lastOffer_ = offer;
    }
    if (junctionSide_ == 0) return;
    if (thrown()) {
        ++junctions;
        release();
        return;
    }
    if (slider) slider->SetValue(junctionSide_ < 0 ? slider->minValue : slider->maxValue);
}

void Autopilot::ReleaseAll(GamePlayManager* gm) {
    if (brakeHeld_) {
        if (TrainBreakScript* b = brakeButton_.get()) b->PostBreak();
        brakeHeld_ = false;
    }
    SetHorn(false);
    decision_.Reset();
    if (junctionSide_ != 0) {
        kv::Slider* slider = gm ? gm->_gDirectionChangeSlider.get() : nullptr;
        if (slider) slider->SetValue(0);
        junctionSide_ = 0;
    }
}

std::string Autopilot::ReportLine() const {
    GamePlayManager* gm = GamePlayManager::Instance();
    kv::Engine* engine = kv::Engine::Current();
    const std::string scene = engine ? engine->scenes().ActiveName() : "";
    std::string line =
        "{\"scene\":" + Quoted(scene) + ",\"seconds\":" + Number(kv::Time::time(), 3) +
        ",\"distance_km\":" + Number(distanceKm, 3) + ",\"max_speed\":" + Number(maxSpeed, 0) +
        ",\"state\":" + Quoted(StateName()) +
        ",\"coins\":" + std::to_string(gm ? gm->InGameCoins : 0) + ",\"stations\":" +
        std::to_string(
            std::max(stations, levelManager::LevelMode ? levelManager::stationsreached : 0)) +
        ",\"experience\":" + std::to_string(gm ? gm->mi_XPPoint : 0) +
        ",\"junctions\":" + std::to_string(junctions) + ",\"crashes\":" + std::to_string(crashes) +
        ",\"signals_run\":" + std::to_string(signalsRun) +
        ",\"red_stops\":" + std::to_string(redStops) +
        ",\"horns_missed\":" + std::to_string(hornsMissed) +
        ",\"over_speed\":" + std::to_string(overSpeeds) +
        ",\"penalties\":" + std::to_string(signalsRun + hornsMissed + overSpeeds);
    if (scene == "Game_levels") {
        GameTimerHandler* timer = GameTimerHandler::Instance();
        // The run controller overwrites the current level with the scene's own
        // number; the builder keeps the one being played.
        const int level = levelManager::LevelMode ? levelselectionNew::OpenLevelNUm + 1
                                                  : GlobalVariables::iCurrentLevel;
        line += ",\"level\":" + std::to_string(level) +
                ",\"stars\":" + std::to_string(gm ? gm->unlockedStars : 0) + ",\"time_left\":" +
                Number(timer ? std::max(0.f, timer->mf_LevelCompleteTimer) : 0.f, 1);
    }
    line += ",\"mode\":" +
            Quoted(mode == AutopilotMode::Reckless ? "reckless"
                   : mode == AutopilotMode::Normal ? "normal"
                                                   : "off") +
            "}";
    return line;
}

KV_REGISTER_COMPONENT(Autopilot) {
    t.Field("mode", &Autopilot::mode);
    t.Field("distanceKm", &Autopilot::distanceKm);
    t.Field("maxSpeed", &Autopilot::maxSpeed);
    t.Field("crashes", &Autopilot::crashes);
    t.Field("signalsRun", &Autopilot::signalsRun);
    t.Field("hornsMissed", &Autopilot::hornsMissed);
    t.Field("overSpeeds", &Autopilot::overSpeeds);
    t.Field("stations", &Autopilot::stations);
    t.Field("junctions", &Autopilot::junctions);
    t.Field("redStops", &Autopilot::redStops);
    t.Field("brakeRate", &Autopilot::brakeRate);
    t.Field("stationPatience", &Autopilot::stationPatience);
    t.OnReset([] { sCurrent = nullptr; });
}

}  // namespace kovalane
