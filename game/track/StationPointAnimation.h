#pragma once
// The pulsing stop marker of a station.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kovalane {

class StationPointAnimation : public kv::Component {
public:
    kv::Color _ToColor{1, 1, 1, 1};
    float _Time = 1;

protected:
    void OnStart() override;
};

}  // namespace kovalane
