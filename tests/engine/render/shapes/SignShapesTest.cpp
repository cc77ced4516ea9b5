// Signs: the words written on a board read back from its geometry on both
// faces, the board stands on posts from the ground, and odd or long text is
// tamed rather than drawn as something huge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/shapes/SignShapes.h"

namespace kvtest {
namespace {

using kv::SignParams;
using kv::SignShapes;

// Sizes in cells: a letter is 7 cells tall, and each starts 6 columns after the last, so its 5
// columns leave one blank between letters. The margin is 2 cells on each side of the board.
// ReadFace rebuilds the layout from these, so they must agree with what SignShapes draws.
constexpr int kRows = 7, kAdvance = 6, kMargin = 2;

// Reads the letters on one face back into text: the letter quads are laid
// into a grid of cells, and each letter's 5 by 7 block is matched against
// the font. `face` -1 reads the front (seen looking along +Z), +1 the back.
std::string ReadFace(const kv::MeshData& m, const SignParams& p, float face) {
    const float cell = p.letterHeight / float(kRows);
    const kv::Vec2 size = SignShapes::BoardSize(p);
    // Nine letters take 9 * 6 - 1 = 53 columns, as the last one has no gap after it.
    const int cols = int(std::lround(size.x / cell)) - 2 * kMargin;
    std::vector<std::string> grid(kRows, std::string(std::size_t(cols), '.'));
    const float top = p.postHeight + size.y - cell * float(kMargin);
    for (std::size_t i = 0; i + 3 < m.vertices.size();) {
        const auto& v = m.vertices[i];
        // Colour and normal together pick out the letter quads of one face, so the letters need a
        // colour that no other part facing the same way has.
        const bool letter = v.color == p.letterColor && v.normal.z * face > 0.99f;
        if (!letter) {
            ++i;
            continue;
        }
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (std::size_t j = i; j < i + 4; ++j) {
            // From behind, the reader's left is +x.
            const float x = m.vertices[j].position.x * -face;
            // Multiplying by -face leaves x alone for the front and mirrors it for the back, so
            // column 0 is the reader's left on both.
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, m.vertices[j].position.y);
            y1 = std::max(y1, m.vertices[j].position.y);
        }
        const float left = -size.x * 0.5f + cell * float(kMargin);
        // One quad may cover several cells. Rounding its edges to whole cells absorbs float error,
        // and rows count down from the top, so y1 gives the first row.
        for (int c = int(std::lround((x0 - left) / cell)); c < int(std::lround((x1 - left) / cell));
             ++c)
            for (int r = int(std::lround((top - y1) / cell));
                 r < int(std::lround((top - y0) / cell)); ++r) {
                EXPECT_EQ(grid[std::size_t(r)][std::size_t(c)], '.') << "two quads over one cell";
                grid[std::size_t(r)][std::size_t(c)] = '#';
            }
        // Relies on the four corners of a letter quad being consecutive vertices.
        i += 4;
    }
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.'/ ";
    std::string text;
    for (int slot = 0; slot * kAdvance < cols; ++slot) {
        // Stays '?' when no glyph fits, so a misdrawn letter shows up in the compared text.
        char found = '?';
        for (char c : alphabet) {
            const unsigned char* g = SignShapes::Glyph(c);
            bool same = true;
            for (int r = 0; r < kRows; ++r)
                for (int k = 0; k < 5; ++k)
                    same =
                        same && (((g[r] >> (4 - k)) & 1) != 0) ==
                                    (grid[std::size_t(r)][std::size_t(slot * kAdvance + k)] == '#');
            if (same) {
                found = c;
                break;
            }
        }
        text += found;
    }
    return text;
}

TEST(SignShapes, TheWordsReadBackFromBothFaces) {
    for (const char* words : {"MILLBROOK", "Ash Vale", "40", "K2-7.5'/Q"}) {
        SCOPED_TRACE(words);
        SignParams p;
        p.text = words;
        p.letterHeight = 0.5f;
        p.letterColor = {1, 1, 1, 1};
        p.boardColor = {0.1f, 0.2f, 0.6f, 1};
        const kv::MeshData m = SignShapes::Sign(p);
        ASSERT_TRUE(m.IsValid());
        // Small letters are drawn as capitals, so the face is compared with the printable form,
        // not the raw words.
        const std::string expected = SignShapes::Printable(words);
        EXPECT_EQ(ReadFace(m, p, -1), expected) << "the front";
        EXPECT_EQ(ReadFace(m, p, 1), expected) << "the back, read from behind";
    }
}

TEST(SignShapes, TheBoardStandsOnPostsFromTheGroundUp) {
    for (int posts : {1, 2}) {
        SCOPED_TRACE(posts);
        SignParams p;
        p.text = "STATION";
        p.posts = posts;
        p.postHeight = 2.4f;
        p.postColor = {0.2f, 0.2f, 0.2f, 1};
        const kv::MeshData m = SignShapes::Sign(p);
        const kv::Vec2 size = SignShapes::BoardSize(p);
        // The starting extremes make the checks below fail if no vertex has the board's or the
        // posts' colour.
        float boardLow = 1e9f, postLow = 1e9f, postHigh = -1e9f;
        std::vector<float> postX;
        for (const auto& v : m.vertices) {
            if (v.color == p.boardColor) boardLow = std::min(boardLow, v.position.y);
            if (v.color != p.postColor) continue;
            postLow = std::min(postLow, v.position.y);
            postHigh = std::max(postHigh, v.position.y);
            // Rounding to whole metres merges the corners of one post into a single entry, so the
            // list's size counts posts.
            if (std::find(postX.begin(), postX.end(), std::round(v.position.x)) == postX.end())
                postX.push_back(std::round(v.position.x));
            EXPECT_LE(std::abs(v.position.x), size.x * 0.5f) << "under the board";
        }
        EXPECT_FLOAT_EQ(boardLow, 2.4f);
        EXPECT_FLOAT_EQ(postLow, 0.f) << "from the ground";
        EXPECT_GE(postHigh, boardLow + size.y * 0.5f) << "up behind the board";
        EXPECT_EQ(postX.size(), std::size_t(posts));
    }
}

TEST(SignShapes, OddOrLongTextIsTamed) {
    // The é is two bytes in UTF-8 and the tab one more, hence three blanks.
    EXPECT_EQ(SignShapes::Printable("Café\tNo.9"), "CAF   NO.9")
        << "small letters up, unknown bytes blank";
    const std::string longName(200, 'W');
    EXPECT_EQ(SignShapes::Printable(longName).size(), 24u);
    SignParams p;
    p.text = longName;
    p.letterHeight = 1e9f;
    const kv::MeshData m = SignShapes::Sign(p);
    EXPECT_TRUE(m.IsValid());
    // 24 letters on 2 faces, at 12 quads of 2 triangles each, make 1152; the 40 leaves room for
    // board and posts.
    EXPECT_LE(m.TriangleCount(), 24u * 2 * 2 * 12 + 40);
    // At 2 m a cell is 2/7 m, and 24 letters need 143 + 4 = 147 cells, about 42 m. BoardSize gets
    // the raw parameters, so it has to limit text and height itself.
    EXPECT_LE(SignShapes::BoardSize(p).x, 45.f) << "letters at most 2 m tall";
    SignParams a, b;
    a.text = "Ash Vale";
    b.text = "ASH VALE";
    // The key must follow the text as drawn, not as typed.
    EXPECT_EQ(kv::SignKey(a), kv::SignKey(b)) << "the same sign, one mesh";
    b.text = "ASH VALES";
    EXPECT_NE(kv::SignKey(a), kv::SignKey(b));
}

}  // namespace
}  // namespace kvtest
