#pragma once
// Scenery that vanishes when the train reaches it (a gate, a crowd, a prop).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class ObjectDisableHandler : public kv::Component {
public:
    kv::Ref<kv::GameObject> disableObject;
    void OnTriggerEnter(const kv::TriggerEvent& e) override;
};

}  // namespace kovalane
