#pragma once
// One junction's points: two groups of track pieces, of which only the
// route taken has its colliders (the rails' switches) on.

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TrackChangeHandler : public kv::Component {
public:
    kv::Ref<kv::Transform> _CurrentTrack;  // the route taken by default
    kv::Ref<kv::Transform> _NewTrack;      // the branch

    void OnChangeTrackClick();
    void OnResetChangeTrack();

protected:
    void OnStart() override;
};

}  // namespace kovalane
