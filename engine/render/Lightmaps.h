#pragma once
// The scene's baked light: a list of lightmaps, each here a tint that the
// renderers pointing at it are multiplied by. Track pieces made at run time
// append their own; a scene load starts the list afresh.

#include <vector>

#include "engine/core/Math.h"

namespace kv {

class Lightmaps {
public:
    static const std::vector<Color>& Current();
    static void Set(std::vector<Color> lightmaps);
    /// The tint of an index; white for -1 or an index past the end.
    static Color Tint(int index);
};

}  // namespace kv
