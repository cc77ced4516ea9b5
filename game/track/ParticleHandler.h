#pragma once
// An effect that may start when the train arrives, by the race theme in use.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class ParticleHandler : public kv::Component {
public:
    std::vector<kv::Ref<kv::GameObject>> particleObject = std::vector<kv::Ref<kv::GameObject>>(2);
    void OnTriggerEnter(const kv::TriggerEvent& e) override;
};

}  // namespace kovalane
