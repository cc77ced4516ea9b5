#pragma once
// Boards with writing on them, standing on their posts: a station's name, a
// speed board's number, a milepost's figure. The letters are geometry, cut
// from a 5 by 7 block font into as few rectangles as each letter needs, so a
// sign needs no texture and stays sharp at any distance it is drawn at.
//
// A sign's board spans X, its front faces -Z (read by someone looking along
// +Z) and its back carries the same words, laid so they read right from
// behind. Its posts stand from the ground (y 0) to the board's top, so no
// board ever floats.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace kv {

struct SignParams {
    std::string text;
    float letterHeight = 0.35f;  // a capital's height in metres
    float postHeight = 2.0f;     // the ground to the board's lower edge
    int posts = 2;               // 1: one post under the middle; 2: one near each end
    Vec4 boardColor{0.1f, 0.25f, 0.6f, 1};
    Vec4 letterColor{1, 1, 1, 1};
    Vec4 postColor{0.25f, 0.25f, 0.27f, 1};
};

class SignShapes {
public:
    /// The text as a sign shows it: capitals, digits, space and - . ' /;
    /// small letters become capitals, anything else a space; at most 24 long.
    static std::string Printable(std::string_view text);
    /// The 5 by 7 cells of one printable character, top row first, bit 4 the
    /// left column; a space (or anything unknown) is all clear.
    static const unsigned char* Glyph(char c);
    /// The board, its posts and the letters on both faces.
    static MeshData Sign(const SignParams& p);
    /// The board's width and height for these parameters.
    static Vec2 BoardSize(const SignParams& p);
};

/// A stable library name for the mesh these parameters give.
std::string SignKey(const SignParams& p);

}  // namespace kv
