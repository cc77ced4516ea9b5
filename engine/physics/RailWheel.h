#pragma once
// Puts the Rigidbody on the same object onto the rails. Every RailWheel of one
// train shares the train's speed along the line; those with a radius roll:
// torque about the axle (local x) spins them, and rail friction turns spin
// into speed (v = spin * radius). A radius of 0 is a body carried on the
// rails (an engine or coach body): its mass, drag and forces still count.

#include <cstdint>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kv {

class RailWheel : public Component {
public:
    float radius = 0.4f;
    /// Height of the object's origin above the rail.
    float height = 0;
    /// Friction coefficient of the wheel on the rail.
    float friction = 0.25f;
    /// How far from a rail the body may start and still be put on it.
    float snapDistance = 3;
    /// The train this body belongs to; empty means the root of its hierarchy.
    Ref<GameObject> train;

    bool IsOnRail() const { return onRail_; }
    /// Leaves the rail: this body and the rest of its train become free bodies.
    void Derail();
    /// Puts the body back on the nearest rail at the next step, standing still.
    void Rerail();
    /// Distance run along the rails since it was put on them (signed).
    float distanceTravelled() const { return travelled_; }
    /// Spin about the axle, radians per second.
    float spin() const { return spin_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsBodyAccess;
    // Where on the network it stands.
    int trackSlot_ = -1;
    std::uint32_t trackSerial_ = 0;
    int piece_ = 0;
    float s_ = 0;  // distance along the piece
    int dir_ = 1;  // +1: the body's forward runs with the piece
    float spin_ = 0;
    float spinAngle_ = 0;        // radians, for the visible wheel
    Vec3 railForward_{0, 0, 1};  // where the rail ran at the last placement
    bool forwardKnown_ = false;
    float travelled_ = 0;
    bool onRail_ = false;
    bool wantsRail_ = true;  // snap at the next step
    bool derailRequested_ = false;
    bool reportedNoRail_ = false;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace kv
