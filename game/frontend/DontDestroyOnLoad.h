#pragma once
// Keeps its object alive across scene loads.

#include "engine/scene/Component.h"

namespace kovalane {

class DontDestroyOnLoad : public kv::Component {
protected:
    void OnCreate() override;
};

}  // namespace kovalane
