#pragma once
// Turns the interface's draw list into textured, coloured triangles in window
// pixels. Shapes, fill amounts, rotation and clip rectangles are all resolved
// here on the CPU, so the backend only draws the triangles, in a few runs.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/render/internal/RenderFrame.h"

namespace kv {

class UiTessellator {
public:
    /// Appends every command's triangles, in order. Texts need a font: without
    /// one they are skipped. The font also supplies the white texel for shapes.
    static void Append(const UiDrawList& list, const FontAtlas* font, std::vector<UiVertex>& out);
    static void AppendCommand(const UiDrawCommand& command, const FontAtlas* font,
                              std::vector<UiVertex>& out);
    /// Cuts the triangles into runs, in drawing order, of plain shapes (every
    /// corner on the atlas's white texel) and of letters. The order is kept, so
    /// a panel over a text still hides it.
    static void SplitRuns(const std::vector<UiVertex>& vertices, Vec2 whiteUv,
                          std::vector<UiRun>& out);
    /// Straight-alpha colour packed as the vertices carry it (r in the lowest byte).
    static std::uint32_t PackColor(const Vec4& color);
};

}  // namespace kv
