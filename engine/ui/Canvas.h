#pragma once
// The root of an interface layer: everything below it is laid out against
// the 1280x800 reference screen and scaled to the window. The component's
// enabled flag is the canvas's "enabled": a disabled canvas is neither drawn
// nor touchable. Canvases draw in ascending sortOrder (higher on top).
// A canvas inside another canvas is a group of its parent: disabling it hides
// and blocks its subtree, and its own sortOrder and scaler are not used.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kv {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 800;

    int sortOrder = 0;
    /// 0 scales with the window's width, 1 with its height; between, a blend
    /// of the two on a logarithmic scale, so 0.5 treats wide and tall alike.
    float matchWidthOrHeight = 0.5f;
    /// Off: one reference pixel is one window pixel, whatever the window size.
    bool scaleWithScreen = true;
    /// Where clicked buttons' commands go when neither the button nor its
    /// parents name a listener (an object with a command dispatcher).
    Ref<GameObject> commandTarget;

    /// Window pixels per reference pixel for a window of this size.
    float ScaleFactor(int windowWidth, int windowHeight) const;

    /// Ids of the canvases that are enabled on active objects right now, in
    /// the order they were enabled (any world; resolve against yours).
    static const std::vector<HandleId>& EnabledCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kv
