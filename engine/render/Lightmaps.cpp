/*
 * Holds one process-wide tint list, built on first use, that Set replaces whole; a reference kept
 * from Current therefore shows the new tints after the next Set.
 */
#include "engine/render/Lightmaps.h"

namespace kv {
namespace {
std::vector<Color>& List() {
    static std::vector<Color> list;
    return list;
}
}  // namespace

const std::vector<Color>& Lightmaps::Current() {
    return List();
}
void Lightmaps::Set(std::vector<Color> lightmaps) {
    List() = std::move(lightmaps);
}

Color Lightmaps::Tint(int index) {
    const auto& list = List();
    if (index < 0 || index >= static_cast<int>(list.size())) return Color(1, 1, 1, 1);
    return list[static_cast<std::size_t>(index)];
}

}  // namespace kv
