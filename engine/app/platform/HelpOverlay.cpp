// The key help.
//
// What it is for: a player at a desk has no buttons printed on the screen for
// the horn or the junctions; F1 tells them, wherever they are.
// The one decision: the rows are read from the key map each time the panel
// is drawn, so what it says is what the keys do now, rebinding included.
// What it never does: pause the game or touch the game's own state; it only
// keeps its own two keys (help, and back while it shows) from the game.

#include "engine/app/platform/HelpOverlay.h"

#include <algorithm>

#include "engine/input/KeyMap.h"
#include "engine/ui/UiDrawList.h"

namespace kv {
namespace {

bool BoundTo(const KeyMap& keys, const char* action, Key key) {
    const std::vector<Key>& bound = keys.KeysFor(action);
    return std::find(bound.begin(), bound.end(), key) != bound.end();
}

std::string Names(const KeyMap& keys, const char* action) {
    std::string out;
    for (Key k : keys.KeysFor(action)) {
        if (!out.empty()) out += ", ";
        out += std::string(KeyName(k));
    }
    return out.empty() ? "-" : out;
}

}  // namespace

bool HelpOverlay::OnKey(Key key, bool down, const KeyMap& keys) {
    if (key == Key::Unknown) return false;
    if (BoundTo(keys, "help", key)) {
        if (down) showing_ = !showing_;
        return true;
    }
    if (showing_ && BoundTo(keys, "back", key)) {
        if (down) {
            showing_ = false;
            swallowedBack_ = key;
        }
        return true;
    }
    if (!down && key == swallowedBack_) {
        swallowedBack_ = Key::Unknown;
        return true;
    }
    return false;
}

std::vector<HelpOverlay::Row> HelpOverlay::Rows(const KeyMap& keys) {
    struct Line {
        const char* first;
        const char* second;  // nullptr: one action on the row
        const char* what;
    };
    static const Line kLines[] = {
        {"throttle_up", "throttle_down", "throttle up / down"},
        {"brake", nullptr, "brake (hold)"},
        {"horn", nullptr, "horn (hold)"},
        {"reverse", nullptr, "reverse"},
        {"junction_left", "junction_right", "junction left / right"},
        {"camera_view", nullptr, "camera view"},
        {"pause", nullptr, "pause"},
        {"back", nullptr, "back (the phone's back button)"},
        {"help", nullptr, "show or hide this help"},
        {"debug_overlay", nullptr, "debug overlay"},
        {"screenshot", nullptr, "screenshot into the data folder"},
    };
    std::vector<Row> rows;
    for (const Line& l : kLines) {
        std::string names = Names(keys, l.first);
        if (l.second) names += " / " + Names(keys, l.second);
        rows.push_back({names, l.what});
    }
    // Keys the window itself handles, and the mouse.
    rows.push_back({"F11, Alt+Enter", "fullscreen"});
    rows.push_back({"Mouse", "one finger: press buttons, drag"});
    rows.push_back({"Wheel", "scroll the level list"});
    return rows;
}

void HelpOverlay::Draw(UiDrawList& list, int width, int height, const KeyMap& keys) const {
    if (!showing_) return;
    const std::vector<Row> rows = Rows(keys);
    const float w = float(width), h = float(height);
    const float panelH = h * 0.86f;
    const float panelW = std::min(w * 0.8f, panelH * 1.45f);
    const Vec4 panel((w - panelW) * 0.5f, (h - panelH) * 0.5f, panelW, panelH);
    const float line = panelH / (float(rows.size()) + 3.6f);

    UiDrawCommand back;
    back.rect = panel;
    back.shape = UiShape::RoundedRectangle;
    back.cornerRadius = line * 0.6f;
    back.color = Vec4(0.07f, 0.08f, 0.11f, 0.97f);  // the page under it must not read through
    list.commands.push_back(back);

    auto text = [&](const std::string& s, Vec4 rect, float size, Vec4 color, UiTextAlign align) {
        UiDrawCommand t;
        t.kind = UiDrawCommand::Kind::Text;
        t.rect = rect;
        t.text = s;
        t.fontSize = size;
        t.color = color;
        t.align = align;
        list.commands.push_back(std::move(t));
    };
    const Vec4 gold(1.0f, 0.84f, 0.36f, 1), white(0.94f, 0.95f, 0.97f, 1);
    const float top = panel.y + panel.w;
    text("KEYS", Vec4(panel.x, top - line * 1.6f, panel.z, line * 1.2f), line * 0.8f, gold,
         UiTextAlign::Center);
    const float split = panel.x + panel.z * 0.42f, gap = line * 0.4f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = top - line * (3.0f + float(i));
        text(rows[i].keys, Vec4(panel.x + gap, y, split - panel.x - gap * 1.5f, line), line * 0.52f,
             gold, UiTextAlign::Right);
        text(rows[i].what, Vec4(split + gap * 0.5f, y, panel.x + panel.z - split - gap, line),
             line * 0.52f, white, UiTextAlign::Left);
    }
    text(Names(keys, "help") + " or " + Names(keys, "back") + " closes this",
         Vec4(panel.x, panel.y + line * 0.3f, panel.z, line * 0.8f), line * 0.4f,
         Vec4(0.7f, 0.72f, 0.78f, 1), UiTextAlign::Center);
}

}  // namespace kv
