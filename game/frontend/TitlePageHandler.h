#pragma once
// A title picture that moves on to the scene named `sceneName` after
// `loadTime` seconds.

#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace kovalane {

class TitlePageHandler : public kv::Component {
public:
    static TitlePageHandler* Instance();

    float loadTime = 2.f;
    std::string sceneName = "GameUI";

    /// Runs the title's wait-and-load again, as at start.
    void SetToInitialValue();
    kv::Routine ieLoadNextScene();

protected:
    void OnStart() override;
};

}  // namespace kovalane
