/*
 * Shows a junction's direction on a board of arrows. At start the arrows turn red, and if the zone
 * on the same object enables a direction change, the matching arrow turns green and is remembered.
 * Step then blinks that arrow between two colours, and disabling leaves it in the first.
 */
#include "game/track/TrackChangerIndicator.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/track/TriggerPropertiesForTrain.h"

namespace kovalane {

namespace {
kv::MeshRenderer* RendererOf(const kv::Ref<kv::Transform>& arrow) {
    kv::Transform* t = arrow.get();
    return t ? t->GetComponent<kv::MeshRenderer>() : nullptr;
}
}  // namespace

void TrackChangerIndicator::OnStart() {
    _script = GetComponent<TriggerPropertiesForTrain>();
    // Colours are matched to arrows by position, so there must be a red entry for each arrow.
    for (size_t i = 0; i < _PathIndicator.size(); ++i)
        if (kv::MeshRenderer* r = RendererOf(_PathIndicator[i])) r->color = _RedMaterial[i];
    const TriggerPropertiesForTrain* zone = _script.get();
    if (!zone || zone->mTriggerState != eTRIGGER_STATE::DirectionChangeEnable) return;
    const int d = static_cast<int>(zone->mDirection);
    // The direction value is used directly as an index, so the arrow and green lists need entries
    // 0 to 2.
    if (d < 0 || d > 2) return;
    kv::Transform* arrow = _PathIndicator[d].get();
    kv::MeshRenderer* lit = RendererOf(_PathIndicator[d]);
    if (!arrow || !lit) return;
    lit->setEnabled(true);
    arrow->localPosition.x = -0.2f;  // the lit arrow stands out from the board
    lit->color = _GreenMaterial[d];
    // Set last, after the checks: while this reference is empty, Step and OnDisable do nothing.
    _MaterialForEnabled = lit;
}

void TrackChangerIndicator::Step() {
    kv::MeshRenderer* lit = _MaterialForEnabled.get();
    if (!lit) return;
    f_timer += static_cast<float>(kv::Time::deltaTime());
    if (f_timer < f_Targettimer) return;
    colorTag = colorTag == 0 ? 1 : 0;
    lit->color = colorTag == 1 ? _color2 : _color1;
    // The timer restarts from zero and drops the overshoot: with a target of 0.5 and frames of 0.2
    // seconds, the colour flips every 0.6.
    f_timer = 0;
}

void TrackChangerIndicator::OnDisable() {
    // Keeps the arrow from staying in the second colour when disabled in mid-blink; the timer and
    // colorTag are left as they are.
    if (kv::MeshRenderer* lit = _MaterialForEnabled.get()) lit->color = _color1;
}

KV_REGISTER_COMPONENT(TrackChangerIndicator) {
    t.Field("_script", &TrackChangerIndicator::_script);
    t.Field("_PathIndicator", &TrackChangerIndicator::_PathIndicator);
    t.Field("_RedMaterial", &TrackChangerIndicator::_RedMaterial);
    t.Field("_GreenMaterial", &TrackChangerIndicator::_GreenMaterial);
    t.Field("_MaterialForEnabled", &TrackChangerIndicator::_MaterialForEnabled);
    t.Field("_color1", &TrackChangerIndicator::_color1);
    t.Field("_color2", &TrackChangerIndicator::_color2);
    t.Field("colorTag", &TrackChangerIndicator::colorTag);
    t.Field("f_timer", &TrackChangerIndicator::f_timer);
    t.Field("f_Targettimer", &TrackChangerIndicator::f_Targettimer);
}

}  // namespace kovalane
