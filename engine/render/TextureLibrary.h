#pragma once
// Generated textures by small id: RGBA pixels made in code (no image files are
// shipped). A material names one; most materials need none and draw faster.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct TextureId {
    std::uint32_t index = 0;  // 0 = none
    explicit operator bool() const { return index != 0; }
    friend bool operator==(const TextureId&, const TextureId&) = default;
};

struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, bottom row first
};

class TextureLibrary {
public:
    /// Adds or replaces a texture. Sizes that do not match the pixels are refused.
    static TextureId Add(std::string_view name, TextureData texture);
    /// By name; the built-in "checker" and "stripes" are made on first request.
    static TextureId Find(std::string_view name);
    static const TextureData* Get(TextureId id);
    static std::uint32_t Version(TextureId id);
};

}  // namespace kv
