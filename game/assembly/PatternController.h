#pragma once
// The chaining trigger of a pattern: when the player's train crosses it, it
// spends itself and asks for the next stretch of track.

#include "engine/scene/Component.h"

namespace kovalane {

class PatternController : public kv::Component {
public:
    void OnTriggerEnter(const kv::TriggerEvent& e) override;
};

}  // namespace kovalane
