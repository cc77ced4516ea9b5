#pragma once
// Writing what the screen shows to a PNG file.

#include <filesystem>
#include <string>

#include "engine/core/Forward.h"

namespace kv {

/// Writes the image (top row first) as PNG, making missing parent directories.
/// On failure returns false with a message naming the path.
bool WritePng(const std::filesystem::path& path, const FrameImage& image, std::string* error);

}  // namespace kv
