#pragma once
// The interface font: glyphs of one TrueType file baked once at start-up into
// a single-channel atlas, drawn scaled to any size. Latin, Latin-1 and
// Extended-A, Cyrillic and a few symbols; anything else draws as '?'.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace kv {

class FontAtlas {
public:
    static constexpr float kBakeSize = 48;  // pixels; scaled from here to the size asked
    static constexpr int kAtlasSize = 2048;

    struct Glyph {
        Vec2 min{0, 0};  // quad corners relative to the pen on the baseline, y up, baked pixels
        Vec2 max{0, 0};
        Vec2 uvMin{0, 0};  // uvMin is the quad's top-left in the atlas
        Vec2 uvMax{0, 0};
        float advance = 0;
    };

    /// Reads and bakes the font; on failure `error` names the path and the reason.
    bool Load(const std::filesystem::path& path, std::string* error);

    /// The glyph for a code point, '?' for one the atlas lacks.
    const Glyph& Find(char32_t codePoint) const;
    /// Width of the widest line and height of all lines of a text at this size.
    Vec2 MeasureText(std::string_view utf8, float fontSize) const;

    float ascent() const { return ascent_; }    // baked pixels above the baseline
    float descent() const { return descent_; }  // negative: below it
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    int width() const { return kAtlasSize; }
    int height() const { return kAtlasSize; }
    const std::vector<std::uint8_t>& pixels() const {
        return pixels_;
    }  // one byte a texel, top row first
    /// Texture coordinate of a solid white texel, for plain shapes.
    Vec2 whiteUv() const { return Vec2(2.f / kAtlasSize, 2.f / kAtlasSize); }

    /// Decodes UTF-8; a malformed byte becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph fallback_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace kv
