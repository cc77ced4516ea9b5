#pragma once
// One display stand of the garage: the train on show, the camera anchor the
// garage camera glides to (which the player's drags move) and the look-at
// point on the train's engine.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace kovalane {

class SelectionTrainScript : public kv::Component {
public:
    kv::Quat _startRotation{1, 0, 0, 0};
    kv::Vec3 _startPos{0, 0, 0};
    kv::Ref<kv::Transform> TrainFrontViewCameraPos;
    kv::Ref<kv::Transform> TrainEngineTarget;

    /// Puts the camera anchor back where it stood when the stand was made.
    void ResetToOriginalPos();
    /// Moves the stand under another object, keeping where it stands.
    void setParent(kv::Ref<kv::Transform> parent);

protected:
    void OnCreate() override;
};

}  // namespace kovalane
