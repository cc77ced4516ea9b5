#pragma once
// What the interface hands the renderer each frame: flat shapes and texts in
// window pixels (origin bottom left), in drawing order, back to front. The UI
// never talks to GL; the renderer never knows about canvases or buttons.

#include <string>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"

namespace kv {

KV_ENUM(UiShape, Rectangle = 0, RoundedRectangle = 1, Circle = 2,
        Arrow = 3,  // points along +x of its rectangle before rotation
        Hand = 4,   // a pointing hand, finger up
        Star = 5, Lock = 6, Coin = 7);

/// How a fill amount below 1 cuts the shape.
KV_ENUM(UiFill, Horizontal = 0, Vertical = 1, Radial = 2);

KV_ENUM(UiTextAlign, Left = 0, Center = 1, Right = 2);

struct UiDrawCommand {
    enum class Kind : int { Shape = 0, Text = 1 };
    Kind kind = Kind::Shape;
    Vec4 rect{0, 0, 0, 0};      // x, y, width, height in window pixels, bottom-left origin
    Vec4 color{1, 1, 1, 1};     // straight alpha, 0..1
    float rotationDegrees = 0;  // about the rectangle's centre, counter-clockwise
    // Shapes
    UiShape shape = UiShape::Rectangle;
    float cornerRadius = 0;  // pixels, for rounded rectangles
    float fillAmount = 1;    // 0..1
    UiFill fill = UiFill::Horizontal;
    // Texts: laid out inside rect, vertically centred.
    std::string text;     // UTF-8
    float fontSize = 24;  // pixels
    UiTextAlign align = UiTextAlign::Center;
    // Anything outside the clip rectangle is not drawn (scroll views); w <= 0 = no clip.
    Vec4 clip{0, 0, 0, 0};
};

struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    void Clear() { commands.clear(); }
};

}  // namespace kv
