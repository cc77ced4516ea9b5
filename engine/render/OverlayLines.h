#pragma once
// What the game may put on the F3 overlay: named providers of "key: text"
// lines, asked only while the overlay shows. The overlay itself is the
// renderer's business; a provider only reads game state.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

/// Lines a provider gives: key and text, shown as "key: text" in this order.
using OverlayLines = std::vector<std::pair<std::string, std::string>>;
using OverlayLineProvider = std::function<void(OverlayLines& out)>;

/// Adds (or replaces, by name) a provider. Providers are code, not game state:
/// a fresh game keeps them.
void AddOverlayLineProvider(std::string_view name, OverlayLineProvider provider);
void RemoveOverlayLineProvider(std::string_view name);

}  // namespace kv
