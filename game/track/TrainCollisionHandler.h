#pragma once
// The train's side of every trigger volume and obstacle: the engine's handler
// reads the volume it meets and reports it; any handler, engine or coach,
// turns a solid hit on an obstacle into a crash.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TriggerPropertiesForTrain;

class TrainCollisionHandler : public kv::Component {
public:
    /// The engine's handler while one lives; otherwise the handler that started last.
    static TrainCollisionHandler* mee();
    /// The station stop volume the engine last left, switched off.
    static kv::Ref<kv::BoxCollider> finalStopCol;
    /// The obstacle collider switched off by the last crash.
    static kv::Ref<kv::BoxCollider> disabledCollider;
    /// The collider of the computer-driven train hit in the last crash.
    static kv::Ref<kv::BoxCollider> AiMovingTrainCollider;
    /// The station stop volume the engine last drove through without
    /// stopping: switched on again once the player sets the train to reverse,
    /// so backing into the platform can still make the stop.
    static kv::Ref<kv::BoxCollider> overshotStopCol;

    bool IsEngine = false;
    bool mb_IsStationTriggered = false;  // read and cleared by the train's station check
    kv::Ref<TriggerPropertiesForTrain> _TriggerScript;
    kv::Ref<kv::BoxCollider> _cCollider;  // the station stop volume the engine is in
    std::string _sObstacleTag = "Obstacle";
    kv::Ref<kv::GameObject> _Particle;

    void DisableCollider();
    void EnableCollider();
    void lFailCall();
    void CreateParticleOnCollision(kv::Vec3 position);

    void OnTriggerEnter(const kv::TriggerEvent& e) override;
    void OnTriggerExit(const kv::TriggerEvent& e) override;
    void OnCollision(const kv::CollisionEvent& e) override;

protected:
    void OnStart() override;
    void OnDestroy() override;
    void Step() override;
};

}  // namespace kovalane
