#pragma once
// Desktop keys in the menu: the back key (Escape) is the device's back button
// for whichever page is visible. (F1's key help is the window's own, over
// every scene.)

#include "engine/scene/Component.h"

namespace kovalane {

class MenuKeyboard : public kv::Component {
public:
    /// Sends "VeltoBackButton" to the visible page's dispatcher; false if it has none.
    bool SendBack();

protected:
    void Step() override;
};

}  // namespace kovalane
