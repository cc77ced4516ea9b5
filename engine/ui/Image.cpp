/*
 * Registers the image's fields with reflection by name, and its shape and fill enums first, so
 * that code working by name can reach them; nothing is drawn here.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Reflection.h"

namespace kv {
namespace {
[[maybe_unused]] const bool kShapeNames = RegisterEnum<UiShape>();
[[maybe_unused]] const bool kFillNames = RegisterEnum<UiFill>();
}  // namespace

KV_REGISTER_COMPONENT(Image) {
    t.Field("color", &Image::color);
    t.Field("shape", &Image::shape);
    t.Field("cornerRadius", &Image::cornerRadius);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace kv
