#pragma once
// Where the junction count of the next track pattern starts again.

#include "engine/scene/Component.h"

namespace kovalane {

class ValueHandler : public kv::Component {
public:
    void OnTriggerEnter(const kv::TriggerEvent& e) override;
};

}  // namespace kovalane
