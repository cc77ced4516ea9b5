#pragma once
// Desktop keys in the menu: the back key (Escape) is the device's back button
// for whichever page is visible, and F1 shows or hides the key help.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kv {
class Canvas;
}

namespace kovalane {

class MenuKeyboard : public kv::Component {
  public:
    kv::Ref<kv::Canvas> helpOverlay;
    /// Sends "VeltoBackButton" to the visible page's dispatcher; false if it has none.
    bool SendBack();
    void ToggleHelp();

  protected:
    void OnStart() override;
    void Step() override;
};

}  // namespace kovalane
