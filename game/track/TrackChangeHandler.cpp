// Junctions.
//
// A junction is two routes laid side by side; the train's wheels follow
// whichever pieces have their colliders on, so throwing the points is
// switching one route's colliders off and the other's on. The one decision
// to know: the switch is one-way within a pass; only a reset (scene start or
// pattern preparation) puts the points back on the default route. It never
// reads the player's swipe: the run controller decides when to throw.

#include "game/track/TrackChangeHandler.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/run/GamePlayManager.h"

namespace kovalane {

namespace {
void SwitchRoute(const kv::Ref<kv::Transform>& route, bool open) {
    for (kv::GameObject* piece : route.get()->gameObject().children())
        if (auto* box = piece->GetComponent<kv::BoxCollider>()) box->setEnabled(open);
}
}  // namespace

void TrackChangeHandler::OnStart() {
    OnResetChangeTrack();
}

void TrackChangeHandler::OnChangeTrackClick() {
    if (!_CurrentTrack.get() || !_NewTrack.get()) return;
    if (GamePlayManager* gm = GamePlayManager::Instance()) gm->PathChanger_obj = &gameObject();
    SwitchRoute(_CurrentTrack, false);
    SwitchRoute(_NewTrack, true);
}

void TrackChangeHandler::OnResetChangeTrack() {
    if (!_CurrentTrack.get() || !_NewTrack.get()) return;
    SwitchRoute(_CurrentTrack, true);
    SwitchRoute(_NewTrack, false);
}

KV_REGISTER_COMPONENT(TrackChangeHandler) {
    t.Field("_CurrentTrack", &TrackChangeHandler::_CurrentTrack);
    t.Field("_NewTrack", &TrackChangeHandler::_NewTrack);
    t.Method("OnChangeTrackClick", &TrackChangeHandler::OnChangeTrackClick);
    t.Method("OnResetChangeTrack", &TrackChangeHandler::OnResetChangeTrack);
}

}  // namespace kovalane
