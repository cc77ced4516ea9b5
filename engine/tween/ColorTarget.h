#pragma once
// How a colour tween reaches a colour it knows nothing about. Images, texts and
// mesh renderers implement ColorTarget next to Component, and ColorTo finds it
// on the object; anything else hands over a getter and a setter.

#include <functional>

#include "engine/core/Math.h"

namespace kv {

/// A component whose colour can be tweened.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color TweenColor() const = 0;
    virtual void SetTweenColor(const Color& color) = 0;
};

/// A colour reached through functions. They are called while the tween's
/// owner object exists, so they may capture what that object owns, nothing else.
struct ColorAccess {
    std::function<Color()> get;
    std::function<void(const Color&)> set;
};

}  // namespace kv
