#pragma once
// The loading scene: waits two seconds, then builds `sSceneToBeLoaded` in the
// background while a bar shows how far it has got.

#include <memory>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class LoadingPage : public kv::Component {
public:
    kv::Ref<kv::Image> _ProgressBarSlider;
    std::shared_ptr<kv::SceneLoadOperation> _async;

    /// Starts the background load (called by name two seconds after start).
    void RequestToLoadNextScene();
    kv::Routine ieLoadNextScene();
    /// The running load's progress (0 before it starts).
    float progress() const;

protected:
    void OnStart() override;
    void Step() override;
};

}  // namespace kovalane
