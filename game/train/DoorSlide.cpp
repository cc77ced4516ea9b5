// The door interlock; see DoorSlide.h.

#include "game/train/DoorSlide.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace kovalane {

// The local position at creation becomes the shut position, so the door must be created closed.
void DoorSlide::OnCreate() {
    shut_ = transform().localPosition;
}

bool DoorSlide::IsShut() const {
    return glm::length(transform().localPosition - shut_) < 1e-3f;
}

void DoorSlide::LateStep() {
    // The parent lookup happens once; a door that finds no body then never closes itself.
    if (!searched_) {
        car_ = gameObject().GetComponentInParent<kv::Rigidbody>();
        searched_ = true;
    }
    const kv::Rigidbody* car = car_.get();
    if (!car || glm::length(car->velocity()) <= shutSpeed || IsShut()) return;
    // A tween still running on the door would fight the closing movement below.
    kv::Tween::StopAll(&gameObject());
    const kv::Vec3 p = transform().localPosition;
    const kv::Vec3 home = shut_ - p;
    const float step = closeRate * static_cast<float>(kv::Time::deltaTime());
    const float left = glm::length(home);
    // Landing exactly on shut_ prevents overshoot: with 0.03 left and a step of 0.05, the door
    // snaps home.
    transform().localPosition = left <= step ? shut_ : p + home * (step / left);
}

KV_REGISTER_COMPONENT(DoorSlide) {
    t.Field("shutSpeed", &DoorSlide::shutSpeed);
    t.Field("closeRate", &DoorSlide::closeRate);
}

}  // namespace kovalane
