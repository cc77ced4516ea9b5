#pragma once
// The splash: shows the splash picture for three seconds, then the launch
// pop-up of the advert owner, whose buttons move on to the menu.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class XMLMenu : public kv::Component {
public:
    kv::Ref<kv::GameObject> splashimage;

    /// Loads the menu (build index 1) after 0.1 s.
    kv::Routine CallClosebutton();
    kv::Routine ieShowSplash();

protected:
    void OnStart() override;
};

}  // namespace kovalane
