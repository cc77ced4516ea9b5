#pragma once
// What a "sprite" is in our interface: the generated shape and the colour an
// Image shows. Buttons that change their face (sound, reverse, countdown
// digits) keep a list of these and copy one onto their Image.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace kovalane {

struct SpriteFace {
    kv::UiShape shape = kv::UiShape::Rectangle;
    kv::Color color{1, 1, 1, 1};

    /// Puts this face on the image; nothing without one.
    void ApplyTo(kv::Image* image) const;
};

}  // namespace kovalane
