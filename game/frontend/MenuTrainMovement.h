#pragma once
// The decorative train behind the main page: its wheels are turned towards a
// target torque until it reaches its top speed.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class MenuTrainMovement : public kv::Component {
public:
    std::vector<kv::Ref<kv::Rigidbody>> _WheelRigidBodys;
    int _iConstantForMoveVelocity = 0;
    float _fTrainMoveVelocity = 0;
    float currentMaxSpeed = 0;
    float m_fTrainSpeed = 0;

protected:
    void Step() override;
};

}  // namespace kovalane
