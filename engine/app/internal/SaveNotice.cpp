/*
 * Update turns the first failed save into a text and a start time, and Draw renders that state as
 * two commands. Once told_ is set it stays set, so a later failure never reopens the banner.
 */
#include "engine/app/internal/SaveNotice.h"

#include <algorithm>

#include "engine/ui/UiDrawList.h"

namespace kv {

void SaveNotice::Update(bool saving, const std::string& problem, double now) {
    if (!saving && !told_) {
        told_ = true;
        showing_ = true;
        since_ = now;
        // The store's own line already says it in the player's words when it can.
        const std::string lead = "Progress cannot be saved";
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. "disk full" becomes "Progress cannot be saved: disk full".
        if (problem.rfind(lead, 0) == 0)
            text_ = problem;
        else
            text_ = lead + (problem.empty() ? std::string() : ": " + problem);
    }
    if (showing_ && now - since_ >= kShowSeconds) showing_ = false;
}

void SaveNotice::Draw(UiDrawList& list, int width, int height) const {
    if (!showing_) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float bar = std::max(40.f, h * 0.07f);
    UiDrawCommand back;
    // y counts up from the bottom: at height 1000 the bar is 70 high and spans 902 to 972, 28
    // below the top edge.
    back.rect = Vec4(w * 0.1f, h - bar * 1.4f, w * 0.8f, bar);
    back.shape = UiShape::RoundedRectangle;
    back.cornerRadius = bar * 0.3f;
    back.color = Vec4(0.55f, 0.12f, 0.1f, 0.92f);
    list.commands.push_back(back);
    UiDrawCommand line;
    line.kind = UiDrawCommand::Kind::Text;
    line.rect = back.rect;
    line.fontSize = bar * 0.36f;
    line.color = Vec4(1, 1, 1, 1);
    line.text = text_;
    list.commands.push_back(line);
}

}  // namespace kv
