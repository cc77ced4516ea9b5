// The debug overlay shows the program's own state while it runs, so a slow
// frame or a dropped physics step is seen when it happens rather than guessed
// at afterwards. It only builds text into the interface draw list; it keeps
// no pointer into the world and reads what the runner hands it each frame.

#include "engine/render/internal/DebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/render/internal/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiDrawList.h"

namespace kv {
namespace {

std::map<std::string, std::string>& GameLines() {
    static std::map<std::string, std::string> lines;
    return lines;
}

std::vector<std::pair<std::string, OverlayLineProvider>>& Providers() {
    static std::vector<std::pair<std::string, OverlayLineProvider>> providers;
    return providers;
}

}  // namespace

void DebugOverlay::SetLine(std::string_view key, std::string_view text) {
    GameLines()[std::string(key)] = std::string(text);
}
void DebugOverlay::ClearLine(std::string_view key) {
    GameLines().erase(std::string(key));
}
void DebugOverlay::ClearLines() {
    GameLines().clear();
}
std::map<std::string, std::string> DebugOverlay::Lines() {
    return GameLines();
}

void DebugOverlay::AddLineProvider(std::string_view name, OverlayLineProvider provider) {
    for (auto& [existing, p] : Providers())
        if (existing == name) {
            p = std::move(provider);
            return;
        }
    Providers().emplace_back(std::string(name), std::move(provider));
}
void AddOverlayLineProvider(std::string_view name, OverlayLineProvider provider) {
    DebugOverlay::AddLineProvider(name, std::move(provider));
}
void RemoveOverlayLineProvider(std::string_view name) {
    DebugOverlay::RemoveLineProvider(name);
}

void DebugOverlay::RemoveLineProvider(std::string_view name) {
    auto& all = Providers();
    all.erase(
        std::remove_if(all.begin(), all.end(), [&](const auto& p) { return p.first == name; }),
        all.end());
}
OverlayLines DebugOverlay::ProvidedLines() {
    OverlayLines lines;
    for (const auto& [name, provider] : Providers())
        if (provider) provider(lines);
    return lines;
}

// A fresh game in the same process (tests, scenario files) starts with no lines.
KV_REGISTER_STATIC(DebugOverlay) {
    t.OnReset(&DebugOverlay::ClearLines);
}

std::string DebugOverlay::Text(const OverlayFrameInfo& info, const RenderStats& stats) const {
    char buffer[256];
    std::ostringstream out;
    std::snprintf(buffer, sizeof buffer, "frame %.2f ms  p99 %.2f ms (%zu)",
                  history_.last() * 1000.0, history_.Percentile(99) * 1000.0, history_.size());
    out << buffer << '\n';
    std::snprintf(buffer, sizeof buffer, "fixed steps %d  dropped %d", info.fixedSteps,
                  info.droppedSteps);
    out << buffer << '\n';
    std::snprintf(buffer, sizeof buffer, "draw calls %d  triangles %lld  objects %d",
                  stats.drawCalls, stats.triangles, stats.visibleObjects);
    out << buffer << '\n';
    out << "scene " << (info.scene.empty() ? "?" : info.scene);
    for (const auto& [key, text] : GameLines()) out << '\n' << key << ": " << text;
    for (const auto& [key, text] : ProvidedLines()) out << '\n' << key << ": " << text;
    return out.str();
}

void DebugOverlay::Draw(UiDrawList& list, const OverlayFrameInfo& info, const RenderStats& stats,
                        int width, int height) const {
    if (!visible_) return;
    const std::string text = Text(info, stats);
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const float size = std::clamp(float(height) / 50.f, 12.f, 22.f);
    const float lineHeight = size * 1.2f;
    // The game keeps the top-left corner for its pause button: the panel starts
    // to the right of it, measured in the interface's reference pixels scaled
    // as a default canvas scales them, so it stays clear on every window shape.
    const float uiScale = std::sqrt(float(width) / 1280.f * float(height) / 800.f);
    const float x = std::min(kPauseCornerReference * uiScale, float(width) * 0.5f);
    const float w = std::max(0.f, std::min(float(width) - x - 8, size * 26));
    const float h = lineHeight * float(lines) + 12;
    const float y = float(height) - 8 - h;

    UiDrawCommand panel;
    panel.shape = UiShape::RoundedRectangle;
    panel.rect = Vec4(x, y, w, h);
    panel.color = Vec4(0.05f, 0.06f, 0.08f, 0.72f);
    panel.cornerRadius = 6;
    list.commands.push_back(panel);

    // One command a line, left-aligned, top line first.
    std::istringstream in(text);
    std::string line;
    float top = y + h - 6;
    while (std::getline(in, line)) {
        UiDrawCommand t;
        t.kind = UiDrawCommand::Kind::Text;
        t.text = line;
        t.fontSize = size;
        t.align = UiTextAlign::Left;
        t.color = Vec4(0.92f, 0.96f, 0.85f, 1);
        t.rect = Vec4(x + 8, top - lineHeight, w - 16, lineHeight);
        t.clip = panel.rect;
        list.commands.push_back(t);
        top -= lineHeight;
    }
}

}  // namespace kv
