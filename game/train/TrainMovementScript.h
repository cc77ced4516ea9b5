#pragma once
// The drivable train: sits on the train's root. Late in every frame it reads
// the throttle and brake the run controller publishes, measures the speed in
// speed units (|v|^2 of wheel body 0, truncated, divided by 5), turns the
// throttle into torque on the wheel bodies with a speed cap, keeps the engine
// body in the constraint mode of the run state, reports the distance driven
// and spots a stop inside a station zone. It also slides the doors and
// switches the train's lamps.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/train/Doors.h"

namespace kovalane {

class TrainMovementScript : public kv::Component {
public:
    /// The train of the loaded scene (the first found); searched again after a load.
    static TrainMovementScript* Instance();
    static void SetInstance(TrainMovementScript* train);

    kv::Ref<kv::Rigidbody> _EngineRigidBody;
    int m_iSpeedLimiterValue = 25;
    float m_fTrainSpeed = 0;
    float _fTrainMoveVelocity = 0;
    int _iConstantForMoveVelocity = 0;
    std::vector<kv::Ref<kv::Rigidbody>> _WheelRigidBodys;
    float _fMaxSpeedOfTrain = 0;
    /// Lamp objects (head and cabin lights), switched by activating them: the
    /// engine's Light is the scene's sun, not a lamp.
    std::vector<kv::Ref<kv::GameObject>> _TrainLights;
    std::vector<kv::Ref<kv::GameObject>> _LeftSideDoorPoints;
    std::vector<kv::Ref<kv::GameObject>> _RightSideDoorPoints;
    /// 0 driver's seat, 1 free-hand centre, 2 bridge, 3 full train, 4/5 station left/right.
    std::vector<kv::Ref<kv::Transform>> cameraPositions;
    bool ISKinematic = false;
    float fTrainMaximumTorque = 0;
    bool ISBreak = false;
    float dragSpeed = 0.001f;
    float currentMaxSpeed = 0;
    /// The engine's trigger handler (a TrainCollisionHandler); read by its
    /// registered fields, so the train does not depend on the track code.
    kv::Ref<kv::Component> _scrEngineColliderScript;
    std::vector<Doors> _CompartmentDoors;
    float _fDoorOpenXVal = 0;
    float _fDoorOpenZVal = 0;
    float doorOpenTimer = 0.5f;
    std::vector<kv::Ref<kv::Rigidbody>> _rigidBodiesToRemoveConsrtrain;

    /// This train's throttle: the opponent's in a race, else the player's.
    float getSpeed() const;
    /// This train's brake flag, chosen the same way.
    bool getBreak() const;
    /// True when the root or the engine carries a race handler whose isAI is set.
    bool IsAITrain() const;

    void ResetSpeedLimiterValues(int SpeedLimit);
    void SetLights(bool isVisible);
    void OpenDoor();
    void CloseDoor();
    void OnCollisionDisableLimits();

    // The frame's steps, in the order LateStep runs them.
    void RedefineMaximumLimitOfTrain();  // constraint mode of the engine body
    void UpdateWheelRigidBodies();       // the drive step
    void CheckForStationStop();

protected:
    void OnStart() override;
    void LateStep() override;

private:
    void MeasureSpeed();
    void MoveDoors(bool open);
    void ReportDistance();
};

}  // namespace kovalane
