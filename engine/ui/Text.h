#pragma once
// A line of text laid out inside its element's rectangle, vertically centred.
// The font size is in reference pixels and grows with the canvas scale, so a
// label keeps its place on its button on every screen. Texts let fingers
// through unless raycastTarget is set (a label never steals its button's tap).

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawList.h"

namespace kv {

class Text : public Component {
public:
    std::string text;
    int fontSize = 24;
    Color color{1, 1, 1, 1};
    UiTextAlign alignment = UiTextAlign::Center;
    bool raycastTarget = false;
};

}  // namespace kv
