#pragma once
// The F3 overlay: what the program is doing right now, drawn over the game.
// Frame time (last and p99 of the last 300 frames), fixed steps this frame,
// draw calls, triangles, the active scene, and the game's own lines: those it
// sets with DebugOverlay::SetLine("train", "speed 64"), and those its line
// providers give each time the text is built. The engine never knows what the
// game's lines say; a provider is how a game part shows its state here.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/render/OverlayLines.h"
#include "engine/render/internal/FrameTimeHistory.h"

namespace kv {

struct OverlayFrameInfo {
    int fixedSteps = 0;
    int droppedSteps = 0;
    std::string scene;  // empty = not known
};

class DebugOverlay {
public:
    /// Reference pixels from the left edge kept clear for the game's pause button.
    static constexpr float kPauseCornerReference = 128;

    /// A line shown under the engine's own, kept until replaced or cleared.
    static void SetLine(std::string_view key, std::string_view text);
    static void ClearLine(std::string_view key);
    static void ClearLines();
    static std::map<std::string, std::string> Lines();

    /// A provider is asked for its lines whenever the text is built (only
    /// while the overlay shows), after the set lines, in the order providers
    /// were added. A provider added under a name already taken replaces it.
    /// Providers are code, not game state: a fresh game keeps them.
    static void AddLineProvider(std::string_view name, OverlayLineProvider provider);
    static void RemoveLineProvider(std::string_view name);
    /// Every provider's lines, as the overlay shows them.
    static OverlayLines ProvidedLines();

    void RecordFrame(double seconds) { history_.Add(seconds); }
    const FrameTimeHistory& history() const { return history_; }

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }

    /// The overlay's text, one line each.
    std::string Text(const OverlayFrameInfo& info, const RenderStats& stats) const;
    /// Appends the panel to the draw list (along the top, from the left corner
    /// past the pause button) when visible.
    void Draw(UiDrawList& out, const OverlayFrameInfo& info, const RenderStats& stats, int width,
              int height) const;

private:
    FrameTimeHistory history_{300};
    bool visible_ = false;
};

}  // namespace kv
