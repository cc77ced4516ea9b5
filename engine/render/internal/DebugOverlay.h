#pragma once
// The F3 overlay: what the program is doing right now, drawn over the game.
// Frame time (last and p99 of the last 300 frames), fixed steps this frame,
// draw calls, triangles, the active scene, and any lines the game adds with
// DebugOverlay::SetLine("train", "speed 64").

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Forward.h"
#include "engine/render/internal/FrameTimeHistory.h"

namespace kv {

struct OverlayFrameInfo {
    int fixedSteps = 0;
    int droppedSteps = 0;
    std::string scene;  // empty = not known
};

class DebugOverlay {
public:
    /// A line shown under the engine's own, kept until replaced or cleared.
    static void SetLine(std::string_view key, std::string_view text);
    static void ClearLine(std::string_view key);
    static void ClearLines();
    static std::map<std::string, std::string> Lines();

    void RecordFrame(double seconds) { history_.Add(seconds); }
    const FrameTimeHistory& history() const { return history_; }

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }

    /// The overlay's text, one line each.
    std::string Text(const OverlayFrameInfo& info, const RenderStats& stats) const;
    /// Appends the panel to the draw list (top-left corner) when visible.
    void Draw(UiDrawList& out, const OverlayFrameInfo& info, const RenderStats& stats, int width,
              int height) const;

private:
    FrameTimeHistory history_{300};
    bool visible_ = false;
};

}  // namespace kv
