/*
 * Registers the label's fields by name with reflection; layout and drawing are done elsewhere.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Reflection.h"

namespace kv {
namespace {
// Exists only so its initializer runs the registration during static initialization.
[[maybe_unused]] const bool kAlignNames = RegisterEnum<UiTextAlign>();
}  // namespace

KV_REGISTER_COMPONENT(Text) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace kv
