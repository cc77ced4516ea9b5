#pragma once
// The arrows beside a junction: the arrow of the swipe that takes the branch
// is lit and blinks between two colours while the zone is live.

#include <array>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TriggerPropertiesForTrain;

class TrackChangerIndicator : public kv::Component {
public:
    kv::Ref<TriggerPropertiesForTrain> _script;              // found beside this one at start
    std::array<kv::Ref<kv::Transform>, 3> _PathIndicator{};  // 0 no turn, 1 left, 2 right
    std::array<kv::Color, 3> _RedMaterial{kv::Color(0.5f, 0, 0, 1), kv::Color(0.5f, 0, 0, 1),
                                          kv::Color(0.5f, 0, 0, 1)};  // unlit looks
    std::array<kv::Color, 3> _GreenMaterial{kv::Color(0, 1, 0, 1), kv::Color(0, 1, 0, 1),
                                            kv::Color(0, 1, 0, 1)};  // lit looks
    kv::Ref<kv::MeshRenderer> _MaterialForEnabled;  // the lit arrow, recoloured while blinking
    kv::Color _color1{0, 1, 0, 1};
    kv::Color _color2{1, 1, 1, 1};
    int colorTag = 0;
    float f_timer = 0;
    float f_Targettimer = 0.5f;

protected:
    void OnStart() override;
    void Step() override;
    void OnDisable() override;
};

}  // namespace kovalane
