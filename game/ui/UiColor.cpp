/*
 * Reads and writes an element's colour through its image or text component. The alpha helpers look
 * the component up on each call, while ElementColorAccess looks both up once and hands out a
 * getter and a setter that share them. Without a fitting component, writes do nothing and reads
 * give white or alpha 0.
 */
#include "game/ui/UiColor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kovalane {

kv::ColorAccess ElementColorAccess(kv::GameObject& element) {
    kv::Ref<kv::Image> image = element.GetComponent<kv::Image>();
    kv::Ref<kv::Text> text = element.GetComponent<kv::Text>();
    // Captured by value, so the pair can outlive this call. Getter and setter must both try the
    // image first, or a tween would read one component and write the other.
    return {[image, text]() -> kv::Color {
                if (kv::Image* i = image.get()) return i->color;
                if (kv::Text* t = text.get()) return t->color;
                return kv::Color(1, 1, 1, 1);
            },
            [image, text](const kv::Color& c) {
                if (kv::Image* i = image.get())
                    i->color = c;
                else if (kv::Text* t = text.get())
                    t->color = c;
            }};
}

void SetTextAlpha(kv::GameObject& element, float alpha) {
    if (kv::Text* t = element.GetComponent<kv::Text>()) t->color.a = alpha;
}

void SetImageAlpha(kv::GameObject& element, float alpha) {
    if (kv::Image* i = element.GetComponent<kv::Image>()) i->color.a = alpha;
}

float TextAlpha(const kv::GameObject& element) {
    const kv::Text* t = element.GetComponent<kv::Text>();
    return t ? t->color.a : 0.f;
}

float ImageAlpha(const kv::GameObject& element) {
    const kv::Image* i = element.GetComponent<kv::Image>();
    return i ? i->color.a : 0.f;
}

}  // namespace kovalane
