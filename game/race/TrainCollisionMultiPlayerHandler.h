#pragma once
// The race's trigger handler, one on each race train's engine. It answers
// the same volumes as the single-player handler (speed limits on its own
// train), adds the timed race signals, drives the opponent's decisions at
// junctions, signals and stations by its intelligence level, and decides the
// race on the finish line, a signal run or a crash.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class TrainMovementScript;
class TriggerPropertiesForTrain;

class TrainCollisionMultiPlayerHandler : public kv::Component {
public:
    /// The first handler in the scene; the race logic never uses it.
    static TrainCollisionMultiPlayerHandler* Instance();

    bool IsEngine = false;
    bool mb_IsStationTriggered = false;
    kv::Ref<TriggerPropertiesForTrain> _TriggerScript;
    kv::Ref<kv::BoxCollider> _cCollider;
    kv::Ref<TrainMovementScript> _trainMovementScript;
    bool isAI = false;
    kv::Ref<kv::GameObject> _Particle;
    int chancesToFail = 0;

    /// The opponent's decision on a volume; nothing on the player's train.
    void AiCheck(TriggerPropertiesForTrain* trigger);
    /// The opponent lets go of its brake and drives on at its level's throttle.
    void ApplySpeetoAI();
    /// The opponent brakes (scheduled two seconds after a signal alert or a station side).
    void OpponentBrakes();
    kv::Routine ieRequestToSignal(kv::Ref<kv::BoxCollider> col, float signalDelay);
    void DisableCollider();
    void CreateParticleOnCollision(kv::Vec3 position);

    void OnTriggerEnter(const kv::TriggerEvent& e) override;
    void OnTriggerExit(const kv::TriggerEvent& e) override;
    void OnCollision(const kv::CollisionEvent& e) override;

protected:
    void OnCreate() override;

private:
    void Crash(const kv::CollisionEvent& e, kv::GameObject& obstacle);
    /// Ends the race once: true for a player's win.
    void Decide(bool playerWins, const char* why);
    std::string TrainName() const;
};

}  // namespace kovalane
