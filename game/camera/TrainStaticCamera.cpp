// Data only: the fixed camera point of a static-camera volume.

#include "game/camera/TrainStaticCamera.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace kovalane {

KV_REGISTER_COMPONENT(TrainStaticCamera) {
    t.Field("_staticCameraTransform", &TrainStaticCamera::_staticCameraTransform);
}

}  // namespace kovalane
