// The menu's rolling train.
//
// What it is for: something alive behind the main page.
// The one decision: speed is measured in the game's speed unit (squared
// wheel speed, truncated, divided by 5), the same unit the player's train and
// every speed limit use, so a menu train tuned like a real one behaves alike.
// What it never does: brake; it simply stops pushing at its top speed.

#include "game/frontend/MenuTrainMovement.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

namespace kovalane {

void MenuTrainMovement::Step() {
    if (_WheelRigidBodys.empty()) return;
    kv::Rigidbody* first = _WheelRigidBodys.front().get();
    if (first) {
        const kv::Vec3 v = first->velocity();
        const int squared = static_cast<int>(v.x * v.x + v.y * v.y + v.z * v.z);
        m_fTrainSpeed = static_cast<float>(squared / 5);
    }
    const float t = 0.01f * static_cast<float>(kv::Time::deltaTime());
    for (const kv::Ref<kv::Rigidbody>& wheel : _WheelRigidBodys) {
        // Applied once per wheel on purpose: a longer train eases in faster.
        _fTrainMoveVelocity +=
            (static_cast<float>(_iConstantForMoveVelocity) - _fTrainMoveVelocity) * t;
        if (currentMaxSpeed > m_fTrainSpeed)
            if (kv::Rigidbody* body = wheel.get())
                body->AddRelativeTorque(kv::Vec3(_fTrainMoveVelocity, 0, 0));
    }
}

KV_REGISTER_COMPONENT(MenuTrainMovement) {
    t.Field("_WheelRigidBodys", &MenuTrainMovement::_WheelRigidBodys);
    t.Field("_iConstantForMoveVelocity", &MenuTrainMovement::_iConstantForMoveVelocity);
    t.Field("_fTrainMoveVelocity", &MenuTrainMovement::_fTrainMoveVelocity);
    t.Field("currentMaxSpeed", &MenuTrainMovement::currentMaxSpeed);
    t.Field("m_fTrainSpeed", &MenuTrainMovement::m_fTrainSpeed);
}

}  // namespace kovalane
