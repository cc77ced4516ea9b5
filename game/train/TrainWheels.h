#pragma once
// Keeps the visible wheels of a bogie turning with their wheel bodies:
// element i of _Wheels takes the axle angle of _WheelColliders[i].

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TrainWheels : public kv::Component {
public:
    std::vector<kv::Ref<kv::Transform>> _WheelColliders;
    std::vector<kv::Ref<kv::Transform>> _Wheels;

protected:
    void FixedStep() override;
};

}  // namespace kovalane
