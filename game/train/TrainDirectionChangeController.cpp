// The junction slider springs back to the centre when the finger lets go:
// the run controller reads a deflection only while it is held.

#include "game/train/TrainDirectionChangeController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Slider.h"

namespace kovalane {

void TrainDirectionChangeController::Release() {
    if (kv::Slider* slider = GetComponent<kv::Slider>()) slider->SetValue(0);
}

KV_REGISTER_COMPONENT(TrainDirectionChangeController) {
    t.Method("Release", &TrainDirectionChangeController::Release);
}

}  // namespace kovalane
