// Font baking with stb_truetype. The atlas keeps its top four rows for a
// solid white block, so every interface shape and every letter comes from
// one texture and the interface needs no texture switch between them.

#include "engine/render/internal/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace kv {
namespace {

constexpr int kWhiteRows = 4;
constexpr int kGlyphPadding = 4;

struct Range {
    char32_t first;
    char32_t last;
};
// Both ends are inclusive. A code point outside these ranges is drawn as '?', and each added range
// takes atlas space: Load fails once the glyphs no longer fit.
constexpr Range kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F},   {0x400, 0x45F},   {0x2013, 0x2026},
    {0x20AC, 0x20AC}, {0x2190, 0x2193}, {0x2605, 0x2606}, {0x2713, 0x2714}, {0xFFFD, 0xFFFD},
};

}  // namespace

// Never fails: a malformed byte becomes U+FFFD and decoding resumes at the next byte, so the loop
// always advances. The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
std::u32string FontAtlas::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte sits at i + extra, so this check keeps the loop below inside
        // the string. A cut-off tail yields a single U+FFFD.
        if (i + std::size_t(extra) >= s.size()) {  // cut off at the end
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms and surrogates are malformed too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes. C0 80 decodes to 0, below the 0x80
        // a two-byte form must reach, so each of its bytes ends up as U+FFFD.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

bool FontAtlas::Load(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "font " + path.string() + ": " + why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read (is fonts-dejavu-core installed?)");
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // stb_truetype trusts its input, so anything that is not plainly a font
    // file stops here rather than inside the parser.
    auto tag = [&](const char* t) {
        // The size test comes first, so a short or empty file is never read past its end.
        return data.size() >= 12 && std::equal(t, t + 4, data.begin());
    };
    const bool looksLikeFont = tag("\x00\x01\x00\x00") || tag("true") || tag("OTTO");
    stbtt_fontinfo info;
    if (!looksLikeFont || !stbtt_InitFont(&info, data.data(), 0))
        return fail("not a TrueType font");

    pixels_.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
    for (int y = 0; y < kWhiteRows; ++y)
        for (int x = 0; x < kWhiteRows; ++x) pixels_[std::size_t(y) * kAtlasSize + x] = 255;

    stbtt_pack_context pack;
    // The packer is handed only the area below the white rows, so the glyph positions it returns
    // count from there and need kWhiteRows added back for texture coordinates.
    unsigned char* area = pixels_.data() + std::size_t(kWhiteRows) * kAtlasSize;
    // Four pixels between glyphs: small text samples the atlas's smaller
    // mipmap levels, and with one pixel a neighbour's edge bled in beside letters.
    if (!stbtt_PackBegin(&pack, area, kAtlasSize, kAtlasSize - kWhiteRows, kAtlasSize,
                         kGlyphPadding, nullptr))
        return fail("cannot start packing glyphs");
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    // One slot per code point, so 0x20 to 0x7E takes 95. The pack ranges below hold raw pointers
    // into these vectors, which must not be resized until packing is done.
    for (const Range& r : kRanges) packed.emplace_back(std::size_t(r.last - r.first + 1));
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range pr{};
        pr.font_size = kBakeSize;
        pr.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        pr.num_chars = static_cast<int>(packed[i].size());
        pr.chardata_for_range = packed[i].data();
        ranges.push_back(pr);
    }
    const int packedOk =
        stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), int(ranges.size()));
    stbtt_PackEnd(&pack);
    if (!packedOk) return fail("glyphs do not fit the atlas");

    // The packer scales a positive font size the same way, so these line metrics match the baked
    // glyphs.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineGap_ = float(gap) * scale;

    glyphs_.clear();
    for (std::size_t i = 0; i < std::size(kRanges); ++i)
        for (std::size_t k = 0; k < packed[i].size(); ++k) {
            const char32_t cp = kRanges[i].first + char32_t(k);
            // Index 0 is the font's missing-glyph shape. Skipping it lets Find answer with '?'
            // instead; the space is exempt and keeps its advance.
            if (cp > 0x20 && stbtt_FindGlyphIndex(&info, int(cp)) == 0)
                continue;  // not in this font
            const stbtt_packedchar& p = packed[i][k];
            Glyph g;
            // stb_truetype's y grows downwards and the glyph box's grows upwards, so top and
            // bottom swap as they are negated: yoff -30 and yoff2 2 become max.y 30 and min.y -2.
            g.min = Vec2(p.xoff, -p.yoff2);
            g.max = Vec2(p.xoff2, -p.yoff);
            g.uvMin = Vec2(float(p.x0) / kAtlasSize, float(p.y0 + kWhiteRows) / kAtlasSize);
            g.uvMax = Vec2(float(p.x1) / kAtlasSize, float(p.y1 + kWhiteRows) / kAtlasSize);
            g.advance = p.xadvance;
            glyphs_.emplace(cp, g);
        }
    // Find returns this copy for every code point without a glyph, so a font lacking '?' is
    // refused.
    auto q = glyphs_.find(U'?');
    if (q == glyphs_.end()) return fail("has no '?' glyph");
    fallback_ = q->second;
    return true;
}

// The reference points into this atlas, so don't hold it across another Load, which clears the
// glyphs.
const FontAtlas::Glyph& FontAtlas::Find(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? fallback_ : it->second;
}

// Advances are stored at bake size: at half that size, an advance of 20 adds 10. Width is that of
// the widest line, without kerning. Empty text still measures one line high, and a trailing
// newline adds another.
Vec2 FontAtlas::MeasureText(std::string_view utf8, float fontSize) const {
    const float scale = fontSize / kBakeSize;
    float widest = 0, line = 0;
    int lines = 1;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += Find(cp).advance * scale;
    }
    widest = std::max(widest, line);
    return Vec2(widest, float(lines) * lineHeight() * scale);
}

}  // namespace kv
