#include "game/ui/FloatingMessageBacking.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace kovalane {

namespace {

// DejaVu Sans averages a little over half an em a character in the game's
// mixed capitals and small letters; a pill a touch wide reads better than
// one that clips a word.
constexpr float kAverageAdvance = 0.6f;

// The canvas's height in reference pixels on this window.
float CanvasHeight(const kv::GameObject& o) {
    const kv::Canvas* canvas = o.GetComponentInParent<kv::Canvas>();
    const int w = kv::Screen::width(), h = kv::Screen::height();
    const float scale = canvas ? canvas->ScaleFactor(w, h) : 1.f;
    return scale > 0 ? static_cast<float>(h) / scale : static_cast<float>(h);
}

// The y of an element's edge (0 bottom, 1 top) on a canvas of this height,
// for an element anchored at a point of the canvas.
float Edge(const kv::RectTransform& r, float canvasHeight, float edge) {
    return r.anchorMin.y * canvasHeight + r.anchoredPosition.y + (edge - r.pivot.y) * r.sizeDelta.y;
}

}  // namespace

float FloatingMessageBacking::Opacity(float messageTop, float ceilingBottom, float clearance,
                                      float fadeDistance) {
    const float room = ceilingBottom - clearance - messageTop;
    if (fadeDistance <= 0) return room >= 0 ? 1.f : 0.f;
    return std::clamp(room / fadeDistance, 0.f, 1.f);
}

float FloatingMessageBacking::WidthFor(const std::string& words, int fontSize, float padding) {
    // Count characters, not bytes: a multi-byte letter is one advance.
    int chars = 0;
    for (unsigned char c : words)
        if ((c & 0xC0) != 0x80) ++chars;
    return static_cast<float>(chars) * static_cast<float>(fontSize) * kAverageAdvance + 2 * padding;
}

void FloatingMessageBacking::OnStart() {
    if (kv::Image* pill = gameObject().GetComponent<kv::Image>()) baseAlpha_ = pill->color.a;
}

void FloatingMessageBacking::LateStep() {
    kv::Image* pill = gameObject().GetComponent<kv::Image>();
    kv::Text* words = message.get();
    if (!pill || !words) return;
    if (words->text.empty()) {
        pill->setEnabled(false);
        return;
    }
    kv::Transform& said = words->transform();
    auto* at = words->GetComponent<kv::RectTransform>();
    auto* own = gameObject().GetComponent<kv::RectTransform>();
    float opacity = 1;
    if (at && own) {
        // The pill sits where the message is laid out and rides its rise.
        own->anchorMin = at->anchorMin;
        own->anchorMax = at->anchorMax;
        own->pivot = at->pivot;
        own->anchoredPosition = at->anchoredPosition;
        own->sizeDelta = kv::Vec2(std::min(WidthFor(words->text, words->fontSize, padding),
                                           at->sizeDelta.x + 2 * padding),
                                  static_cast<float>(words->fontSize) + padding);
        transform().localPosition = said.localPosition;
        if (kv::RectTransform* box = ceiling.get()) {
            const float h = CanvasHeight(gameObject());
            const float top = Edge(*own, h, 1) + said.localPosition.y;
            opacity = Opacity(top, Edge(*box, h, 0), clearance, fadeDistance);
        }
    }
    pill->setEnabled(opacity > 0);
    pill->color.a = baseAlpha_ * opacity;
    words->color.a = opacity;
}

KV_REGISTER_COMPONENT(FloatingMessageBacking) {
    t.Field("message", &FloatingMessageBacking::message);
    t.Field("ceiling", &FloatingMessageBacking::ceiling);
    t.Field("padding", &FloatingMessageBacking::padding);
    t.Field("clearance", &FloatingMessageBacking::clearance);
    t.Field("fadeDistance", &FloatingMessageBacking::fadeDistance);
}

}  // namespace kovalane
