// The race progress bar.
//
// What it is for: a glance at the bar tells who is ahead and how far the
// finish is, without a map.
// The one decision to know: both markers measure from the player's start
// line towards the finish and share the bar's zero point, so two trains side
// by side show side by side; the fraction is clamped, so a train that backs
// behind the start or runs past the finish pins its marker to the bar's ends. A finish at the
// start's own z (a broken theme) leaves both markers at zero instead of
// dividing by nothing.
// What it never does: decide the race; the finish line does that.

#include "game/race/PointerHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

namespace {
kv::LazyInstance<PointerHandler> sInstance;

kv::RectTransform* RectOf(const kv::Ref<kv::Image>& image) {
    kv::Image* i = image.get();
    return i ? i->GetComponent<kv::RectTransform>() : nullptr;
}
}  // namespace

PointerHandler* PointerHandler::Instance() {
    return sInstance.Get();
}

kv::Vec3 PointerHandler::TrainPosition(const kv::GameObject& train) {
    if (auto* movement = train.GetComponent<TrainMovementScript>())
        if (kv::Rigidbody* engine = movement->_EngineRigidBody.get())
            return engine->transform().position();
    return train.transform().position();
}

void PointerHandler::StartToProcess() {
    if (kv::RectTransform* rect = RectOf(pointerPlayer))
        _pointerInitialPos = kv::Vec3(rect->anchoredPosition, 0);
    if (kv::GameObject* player = _player.get()) startPlayerPosition = TrainPosition(*player);
    const float finishZ = finalPosition.get() ? finalPosition->position().z : startPlayerPosition.z;
    totalDistance = std::fabs(startPlayerPosition.z - finishZ);
    towardsFinish_ = finishZ >= startPlayerPosition.z ? 1.f : -1.f;
    started_ = true;
}

void PointerHandler::StartToProcessOpponent() {
    if (kv::RectTransform* rect = RectOf(pointerOpponent))
        _pointerInitialPos = kv::Vec3(rect->anchoredPosition, 0);
    if (kv::GameObject* opponent = _opponent.get()) startPlayerPosition = TrainPosition(*opponent);
    const float finishZ = finalPosition.get() ? finalPosition->position().z : startPlayerPosition.z;
    totalDistance = std::fabs(startPlayerPosition.z - finishZ);
    towardsFinish_ = finishZ >= startPlayerPosition.z ? 1.f : -1.f;
    started_ = true;
}

float PointerHandler::Fraction(const kv::GameObject& train) const {
    if (!(totalDistance > 0)) return 0;
    // Measured towards the finish, so a train backing behind the start line
    // shows at the bar's start rather than as ahead.
    const float travelled = (TrainPosition(train).z - startPlayerPosition.z) * towardsFinish_;
    return std::clamp(travelled / totalDistance, 0.f, 1.f);
}

void PointerHandler::Place(const kv::Ref<kv::Image>& marker, float fraction) {
    _currentPointerPosition = _pointerInitialPos;
    _currentPointerPosition.x = fraction * pointerToTravel + _pointerInitialPos.x;
    if (kv::RectTransform* rect = RectOf(marker))
        rect->anchoredPosition = kv::Vec2(_currentPointerPosition.x, rect->anchoredPosition.y);
}

void PointerHandler::UpdateToProcess() {
    kv::GameObject* player = _player.get();
    kv::GameObject* opponent = _opponent.get();
    if (!player || !opponent) return;
    Place(pointerPlayer, Fraction(*player));
    Place(pointerOpponent, Fraction(*opponent));
}

// The bar keeps itself current once the race has started; the markers are a
// pure function of where the trains are, so a second update in the same
// frame from the run controller changes nothing.
void PointerHandler::LateStep() {
    if (started_) UpdateToProcess();
}

KV_REGISTER_COMPONENT(PointerHandler) {
    t.Field("_player", &PointerHandler::_player);
    t.Field("_opponent", &PointerHandler::_opponent);
    t.Field("finalPosition", &PointerHandler::finalPosition);
    t.Field("pointerPlayer", &PointerHandler::pointerPlayer);
    t.Field("pointerOpponent", &PointerHandler::pointerOpponent);
    t.Field("pointerTextures", &PointerHandler::pointerTextures);
    t.Field("pointerToTravel", &PointerHandler::pointerToTravel);
    t.Field("startPlayerPosition", &PointerHandler::startPlayerPosition);
    t.Field("_pointerInitialPos", &PointerHandler::_pointerInitialPos);
    t.Field("totalDistance", &PointerHandler::totalDistance);
    t.Field("_currentPointerPosition", &PointerHandler::_currentPointerPosition);
    t.Method("StartToProcess", &PointerHandler::StartToProcess);
    t.Method("UpdateToProcess", &PointerHandler::UpdateToProcess);
    t.Method("StartToProcessOpponent", &PointerHandler::StartToProcessOpponent);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
