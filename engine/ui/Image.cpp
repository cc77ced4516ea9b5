/*
 * Registers the image component's fields and the names of its two enum types with reflection;
 * there is no drawing or layout logic here.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Reflection.h"

namespace kv {
namespace {
// Nothing reads this constant; it exists so that RegisterEnum runs during static initialisation.
// The numbers are written by hand and must stay equal to the UiShape enumerators.
[[maybe_unused]] const bool kShapeNames = RegisterEnum<UiShape>("UiShape", {{"Rectangle", 0},
                                                                            {"RoundedRectangle", 1},
                                                                            {"Circle", 2},
                                                                            {"Arrow", 3},
                                                                            {"Hand", 4},
                                                                            {"Star", 5},
                                                                            {"Lock", 6},
                                                                            {"Coin", 7}});
[[maybe_unused]] const bool kFillNames =
    RegisterEnum<UiFill>("UiFill", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial", 2}});
}  // namespace

// The quoted names are separate from the C++ members, so renaming a member leaves its registered
// name as it was.
KV_REGISTER_COMPONENT(Image) {
    t.Field("color", &Image::color);
    t.Field("shape", &Image::shape);
    t.Field("cornerRadius", &Image::cornerRadius);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace kv
