#pragma once
// The race prize card: the chosen train's picture and the prize of the tier paid for.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class PrizeHandler : public kv::Component {
public:
    kv::Ref<kv::Image> player;
    // The picture of each train on the prize card; our interface draws shapes,
    // so a train's picture is its livery colour.
    std::vector<kv::Color> trainsTexture;

protected:
    void OnStart() override;
};

}  // namespace kovalane
