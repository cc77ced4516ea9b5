#pragma once
// A door leaf that knows where it stands shut. The train slides its leaves
// open at a platform and back before it leaves (TrainMovementScript); this
// keeps the one promise a passenger cares about on top of that: a door never
// stands open on a moving train. Whenever the car it belongs to runs faster
// than a walking pace, any slide under way is stopped and the leaf glides
// home to where the train was built with it, shut.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class DoorSlide : public kv::Component {
public:
    float shutSpeed = 0.5f;  // m/s of the car above which the door must be shut
    float closeRate = 1.5f;  // m/s at which a leaf caught open glides home

    /// True when the leaf stands where it was built (within a millimetre).
    bool IsShut() const;
    const kv::Vec3& shutPosition() const { return shut_; }

protected:
    void OnCreate() override;
    void LateStep() override;

private:
    kv::Vec3 shut_{0};
    kv::Ref<kv::Rigidbody> car_;
    bool searched_ = false;
};

}  // namespace kovalane
