#pragma once
// One menu environment: enabling it shows both objects and installs its sky
// (the scene's sky settings component).
// A plain record: the menu keeps one per environment.

#include "engine/core/Forward.h"
#include "engine/scene/Ref.h"

namespace kovalane {

struct EnvironmentInfo {
    kv::Ref<kv::GameObject> environmentObject;
    kv::Ref<kv::GameObject> particleEffect;
    kv::Ref<kv::RenderSettings> skyBox;
};

}  // namespace kovalane
