#pragma once
// The autopilot: drives the player's train through the very controls a
// finger uses (throttle slider, brake button, horn button, reverse button,
// junction slider). It lives on an object of its own that survives scene
// loads, finds the run of the loaded scene every frame, looks along the rails
// ahead for the places it must act on and keeps the numbers of the drive for
// the headless report.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/autopilot/AutopilotDecision.h"
#include "game/autopilot/RailRouteAhead.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class AutopilotProbe;
class GamePlayManager;
class HornCheckScript;
class TrainBreakScript;
class TrainMovementScript;
class TriggerPropertiesForTrain;

class Autopilot : public kv::Component {
public:
    /// The autopilot of this game, or nullptr while none was engaged.
    static Autopilot* Current();
    /// Hands the controls to the autopilot (made on first use); Off takes them back.
    static void Engage(AutopilotMode mode);

    AutopilotMode mode = AutopilotMode::Off;

    // The drive so far (all runs of this game).
    float distanceKm = 0;
    float maxSpeed = 0;  // speed units
    int crashes = 0;
    int signalsRun = 0;
    int hornsMissed = 0;
    int overSpeeds = 0;  // times the readout went above the limit
    int stations = 0;
    int junctions = 0;
    /// Times the train came to rest before a signal that was still red (its
    /// exit volume on): each wait counts once, however long it lasts.
    int redStops = 0;
    /// The share of the speed the brake takes per second, as measured on this
    /// train; it starts a little under what the game's trains give, so the
    /// first stop is planned early rather than late.
    float brakeRate = 0.08f;
    /// Seconds standing in a platform zone before giving up on a stop that does not count.
    float stationPatience = 8.f;

    /// The JSON line of the drive (scene, seconds, distance, speeds, results).
    std::string ReportLine() const;
    /// The controls the last frame asked for.
    const AutopilotControls& controls() const { return controls_; }
    const AutopilotView& view() const { return view_; }

protected:
    void Step() override;

private:
    struct Place {
        AutopilotSight sight;
        kv::Ref<kv::BoxCollider> box;
        bool station = false;
        bool signal = false;  // a signal's exit volume: the stop point of a red signal
    };
    void Bind(GamePlayManager* gm, TrainMovementScript* train);
    void Replan(TrainMovementScript* train, float speed);
    void FindPlaces();
    void Apply(GamePlayManager* gm, const AutopilotControls& c);
    void SetBrake(GamePlayManager* gm, bool on);
    void SetHorn(bool on);
    void Junction(GamePlayManager* gm);
    void LearnBrake(float speed, float dt);
    void ReleaseAll(GamePlayManager* gm);
    void CountRedStop(float speed);

    kv::Ref<GamePlayManager> run_;
    kv::Ref<TrainMovementScript> train_;
    kv::Ref<AutopilotProbe> probe_;
    kv::Ref<TrainBreakScript> brakeButton_;
    kv::Ref<TrainBreakScript> reverseButton_;
    kv::Ref<HornCheckScript> hornButton_;
    kv::Ref<kv::BoxCollider> engineBox_;
    RailRouteAhead route_;
    std::vector<Place> places_;
    // What the line holds, searched for every few seconds rather than every
    // walk: a search visits every component of the scene.
    std::vector<kv::Ref<TriggerPropertiesForTrain>> volumes_;
    std::vector<kv::Ref<kv::BoxCollider>> obstacles_;
    std::vector<kv::Ref<kv::BoxCollider>> chainers_;  // volumes that lay the next stretch of line
    float sinceSearch_ = 1e9f;
    AutopilotDecision decision_;
    AutopilotView view_;
    AutopilotControls controls_;
    float sinceReplan_ = 1e9f;
    float frontOffset_ = 0;  // metres from the engine's origin to its front
    float lastSpeed_ = 0;
    float brakingFor_ = 0;
    float sinceReversePress_ = 1e9f;
    bool brakeHeld_ = false;
    bool hornHeld_ = false;
    int junctionSide_ = 0;  // -1 left, +1 right, 0 not held
    eDIRECTION_TO_CHANGE lastOffer_ = eDIRECTION_TO_CHANGE::None;
    bool wasOverLimit_ = false;
    int countedSignals_ = 0, countedHorns_ = 0;
    void CountCrash(kv::Component* obstacle);
    bool CountSeen(kv::Component* obstacle);  // false when already on record
    std::vector<kv::Ref<kv::Component>> crashedInto_;
    float standingInZone_ = 0;
    kv::Ref<kv::BoxCollider> skippedZone_;  // a platform whose stop never counted
    kv::Ref<kv::BoxCollider> waitingAt_;    // the red signal the train stands at, once counted
};

}  // namespace kovalane
