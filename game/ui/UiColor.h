#pragma once
// The colour and opacity of an interface element, whether it shows an image
// or a text: the effects below fade and tint both the same way.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/tween/ColorTarget.h"

namespace kovalane {

/// The element's image colour, else its text colour, for colour tweens.
kv::ColorAccess ElementColorAccess(kv::GameObject& element);
/// Sets the alpha of the element's text (or image), keeping red, green and blue.
void SetTextAlpha(kv::GameObject& element, float alpha);
void SetImageAlpha(kv::GameObject& element, float alpha);
float TextAlpha(const kv::GameObject& element);
float ImageAlpha(const kv::GameObject& element);

}  // namespace kovalane
