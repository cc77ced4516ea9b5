// Signs: a board, its posts and block letters on both faces.
//
// The decision to know: each letter is cut into rectangles greedily (a run
// of lit cells along a row, grown down while the rows below match), which
// gives four to nine quads a letter instead of one per cell; a station name
// costs a few hundred triangles and no texture. Sizes are clamped, so a long
// or odd text cannot make a huge mesh.

#include "engine/render/shapes/SignShapes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/render/shapes/BuildingShapes.h"
#include "engine/render/shapes/ShapeKit.h"
#include "engine/render/shapes/ShapeParams.h"

namespace kv {
namespace {

// Sizes are in cells: a glyph is 5 by 7, and an advance of 6 leaves one empty column between
// letters. The margin of 2 cells runs round all four sides of the board.
constexpr int kCols = 5, kRows = 7, kAdvance = 6, kMargin = 2;
// Bounds the mesh through Printable: at 24 letters the board is 24 * 6 - 1 + 4 = 147 cells wide,
// however long the text was.
constexpr std::size_t kMaxLetters = 24;

// One glyph as a bitmap: rows run from top to bottom, and bit 4 of a row is its leftmost column.
struct GlyphRow {
    char c;
    unsigned char rows[kRows];
};

// clang-format off
constexpr GlyphRow kFont[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {'\'', {0b00100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}},
    {'/', {0b00001, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b10000}},
};
// clang-format on
constexpr unsigned char kBlank[kRows] = {};

// A rectangle in glyph cells, placed by its top left corner; row counts downwards, so Sign
// subtracts it from the height of the letter's top edge.
struct Cell {
    int col, row, cols, rows;
};

// The rectangles one glyph is cut into.
std::vector<Cell> Cut(const unsigned char* g) {
    // Marks the cells a rectangle has already taken, so each lit cell ends up in exactly one
    // rectangle and no two quads overlap in the same plane.
    bool used[kRows][kCols] = {};
    auto lit = [&](int r, int c) { return (g[r] >> (kCols - 1 - c)) & 1; };
    std::vector<Cell> out;
    // Scanning from the top left means a new rectangle's first cell is its top left corner. For
    // 'E' this gives four: the top bar (5 by 1), the stem below it (1 by 6), then the middle bar
    // (3 by 1) and the foot (4 by 1), both starting at column 1 because the stem holds column 0.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (!lit(r, c) || used[r][c]) continue;
            int w = 1;
            while (c + w < kCols && lit(r, c + w) && !used[r][c + w]) ++w;
            int h = 1;
            for (;; ++h) {
                // Must come before the test below, which reads row r + h of the glyph.
                if (r + h >= kRows) break;
                bool row = true;
                // The row below has to match over the full width; a partly lit row ends the growth
                // instead of narrowing the rectangle.
                for (int i = 0; i < w; ++i) row = row && lit(r + h, c + i) && !used[r + h][c + i];
                if (!row) break;
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) used[r + y][c + x] = true;
            out.push_back({c, r, w, h});
        }
    return out;
}

}  // namespace

// Gives the text as the board shows it, and is shared by BoardSize, Sign and SignKey so that size,
// letters and name agree. It works byte by byte: a byte without a glyph becomes a space and still
// takes up one letter's width.
std::string SignShapes::Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (out.size() >= kMaxLetters) break;
        // toupper is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        const char u = char(std::toupper(static_cast<unsigned char>(c)));
        // Compares addresses, not contents: Glyph returns the kBlank array itself when it finds
        // nothing.
        out += Glyph(u) == kBlank ? ' ' : u;
    }
    return out;
}

// Looks the character up by exact match, and the table holds capitals only, so text goes through
// Printable first. The result points to kRows bytes of static data and is never null.
const unsigned char* SignShapes::Glyph(char c) {
    for (const GlyphRow& g : kFont)
        if (g.c == c) return g.rows;
    return kBlank;
}

// The last letter needs no gap after it, hence the - 1. With letterHeight 0.35 a cell is 0.05, so
// "AB" gives 2 * 6 - 1 + 4 = 15 cells, a board 0.75 wide and 11 * 0.05 = 0.55 high. Empty text is
// sized as one letter, so the board keeps a width.
Vec2 SignShapes::BoardSize(const SignParams& p) {
    const float cell = std::clamp(p.letterHeight, 0.05f, 2.f) / float(kRows);
    const std::size_t n = std::max<std::size_t>(1, Printable(p.text).size());
    return Vec2(cell * float(int(n) * kAdvance - 1 + 2 * kMargin),
                cell * float(kRows + 2 * kMargin));
}

MeshData SignShapes::Sign(const SignParams& p) {
    MeshData m;
    ShapeKit k(m);
    const std::string text = Printable(p.text);
    // Must stay the same clamp as in BoardSize, or the letters would no longer fit the board.
    const float cell = std::clamp(p.letterHeight, 0.05f, 2.f) / float(kRows);
    const float postH = std::clamp(p.postHeight, 0.3f, 8.f);
    const Vec2 size = BoardSize(p);
    const float thick = std::max(0.05f, cell * 0.8f);
    // postHeight is the clearance under the board, not the length of the posts, which carry on up
    // to top.
    const float bottom = postH, top = postH + size.y;
    k.Box({0, (bottom + top) * 0.5f, 0}, {size.x, size.y, thick}, p.boardColor);
    // Posts reach from the ground to the board's top, behind its middle.
    const int posts = std::clamp(p.posts, 1, 2);
    const float post = std::clamp(cell * 1.4f, 0.06f, 0.16f);
    for (int i = 0; i < posts; ++i) {
        // A single post stands in the centre. Each of two is set in by one and a half post widths,
        // which leaves one post width between its outer side and the board's end.
        const float x = posts == 1 ? 0.f : (i == 0 ? -1.f : 1.f) * (size.x * 0.5f - post * 1.5f);
        k.Box({x, top * 0.5f, 0}, {post, top, post}, p.postColor, 0, 0, true);
    }
    // The letters on both faces; the back's run the other way, so they read
    // left to right from behind too.
    const float left = -size.x * 0.5f + cell * float(kMargin);
    const float cap = top - cell * float(kMargin);
    for (float face : {-1.f, 1.f}) {
        // Lifts the letters 0.01 off the board's surface, since quads in the same plane would
        // flicker against it.
        const float z = face * (thick * 0.5f + 0.01f);
        for (std::size_t i = 0; i < text.size(); ++i)
            for (const Cell& c : Cut(Glyph(text[i]))) {
                float x0 = left + cell * float(int(i) * kAdvance + c.col);
                float x1 = x0 + cell * float(c.cols);
                // Seen from +Z, +X lies to the left, so the span is mirrored about the centre:
                // -0.30 to -0.25 becomes 0.25 to 0.30. Swapping the ends keeps x0 below x1, and
                // the equal margins keep the mirrored text on the board.
                if (face > 0) {
                    const float a = -x1, b = -x0;
                    x0 = a;
                    x1 = b;
                }
                const float y1 = cap - cell * float(c.row), y0 = y1 - cell * float(c.rows);
                // Both faces pass their corners in the same order; Quad turns the winding to suit
                // the outward normal.
                k.Quad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, face},
                       p.letterColor);
            }
    }
    // These two work on the finished mesh, so faces added later would be missed.
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

// Names a sign by everything Sign reads, so a new field that changes the mesh has to be added here
// too. The text goes in as Printable returns it, so "Halt" and "HALT" share one name. Numbers go
// in before clamping, and colours are rounded to three significant digits by ColorKey.
std::string SignKey(const SignParams& p) {
    const auto c = ColorKey;
    char head[96];
    std::snprintf(head, sizeof head, "#sign:%g:%g:%d:", p.letterHeight, p.postHeight, p.posts);
    return head + c(p.boardColor) + ":" + c(p.letterColor) + ":" + c(p.postColor) + ":" +
           SignShapes::Printable(p.text);
}

}  // namespace kv
