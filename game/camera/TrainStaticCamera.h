#pragma once
// Data on a fixed-camera volume along the track: where the camera stands
// while the train passes (none means the driver's view).

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TrainStaticCamera : public kv::Component {
public:
    kv::Ref<kv::Transform> _staticCameraTransform;
};

}  // namespace kovalane
