/*
 * Checks how interface draw commands become triangles, and how letters are found, measured and
 * decoded for them. Shapes are judged by what they cover rather than by their exact vertices: the
 * helpers turn one command into a triangle list, then take its area or its bounds, so the way a
 * shape is cut up may change freely. The UiText tests need a real font, which the fixture loads
 * once for the suite; without it they are skipped. Whole lists are also split into plain and
 * textured runs, whose order must match the drawing order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/internal/FontAtlas.h"
#include "engine/render/internal/UiTessellator.h"
#include "engine/ui/UiDrawList.h"

namespace {

using kv::UiDrawCommand;
using kv::UiShape;
using kv::UiVertex;
using kv::Vec2;
using kv::Vec4;

// An absolute path on the machine running the tests. Where it cannot be loaded, the UiText tests
// are skipped, while the shape, error and decoding tests still run.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Half the absolute cross product of two edges, so the winding does not matter. Overlapping
// triangles count twice and show up as too much area. Vertices left over at the end are ignored,
// which is why callers check the count by three separately.
double Area(const std::vector<UiVertex>& v) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        sum += std::abs(double((b - a).x) * (c - a).y - double((b - a).y) * (c - a).x) * 0.5;
    }
    return sum;
}

struct Bounds {
    // Crossed over at the start, so the first vertex sets both corners. For an empty list they
    // stay crossed, and such bounds pass a test for lying inside a rectangle.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};
Bounds BoundsOf(const std::vector<UiVertex>& v) {
    Bounds b;
    for (const UiVertex& x : v) {
        b.lo = glm::min(b.lo, x.position);
        b.hi = glm::max(b.hi, x.position);
    }
    return b;
}

// The rectangle is x, y, width and height. What is not set here keeps the defaults of
// UiDrawCommand, and the area cases count on those meaning a full fill, no turn and no clipping.
UiDrawCommand Shape(UiShape shape, Vec4 rect) {
    UiDrawCommand c;
    c.shape = shape;
    c.rect = rect;
    return c;
}

// AppendCommand adds to the vector it is given, so a fresh one keeps commands apart. Shapes need
// no font; only text does.
std::vector<UiVertex> Tessellate(const UiDrawCommand& c, const kv::FontAtlas* font = nullptr) {
    std::vector<UiVertex> out;
    kv::UiTessellator::AppendCommand(c, font, out);
    return out;
}

TEST(UiTessellator, FillAmountsClipRotationAndCornersCutTheRightArea) {
    struct Case {
        const char* name;
        UiDrawCommand cmd;
        double area;
    };
    // Takes the command by value, so each case changes its own copy and square stays as it is for
    // the next.
    auto with = [](UiDrawCommand c, auto change) {
        change(c);
        return c;
    };
    // 200 x 200 gives the 40000 from which the fill cases take their share.
    const UiDrawCommand square = Shape(UiShape::Rectangle, {100, 50, 200, 200});
    // Corners of radius r take (4 - pi) * r * r off the box, about 343 of 6000 for a radius of 20.
    // A radius too large for the box is held to half its side: 99 on a square of 80 acts as 40 and
    // leaves a disc of pi * 1600.
    const Case cases[] = {
        {"rectangle", square, 40000},
        {"horizontal fill", with(square, [](auto& c) { c.fillAmount = 0.25f; }), 10000},
        {"vertical fill",
         with(square,
              [](auto& c) {
                  c.fill = kv::UiFill::Vertical;
                  c.fillAmount = 0.5f;
              }),
         20000},
        {"radial quarter",
         with(square,
              [](auto& c) {
                  c.fill = kv::UiFill::Radial;
                  c.fillAmount = 0.25f;
              }),
         10000},
        {"radial most",
         with(square,
              [](auto& c) {
                  c.fill = kv::UiFill::Radial;
                  // 0.875 of a turn ends at 315 degrees, on a corner of the square. Each eighth of
                  // a turn covers an eighth of a square's area, so seven of them make 35000.
                  c.fillAmount = 0.875f;
              }),
         35000},
        {"rotated", with(square, [](auto& c) { c.rotationDegrees = 33; }), 40000},
        {"clipped",
         with(square,
              [](auto& c) {
                  // The clip reaches x = 150 and y = 100 while the square starts at (100, 50),
                  // which leaves 50 by 50.
                  c.clip = {0, 0, 150, 100};
              }),
         50 * 50},
        {"clipped away",
         with(square,
              [](auto& c) {
                  c.clip = {500, 500, 10, 10};
              }),
         0},
        {"clip of no height",
         with(square,
              [](auto& c) {
                  // A clip with width but no height still clips, and hides everything.
                  c.clip = {0, 0, 1000, 0};
              }),
         0},
        {"empty fill", with(square, [](auto& c) { c.fillAmount = 0; }), 0},
        {"invisible", with(square, [](auto& c) { c.color.a = 0; }), 0},
        {"no size", Shape(UiShape::Rectangle, {0, 0, 0, 10}), 0},
        {"rounded",
         with(Shape(UiShape::RoundedRectangle, {0, 0, 100, 60}),
              [](auto& c) { c.cornerRadius = 20; }),
         100 * 60 - (4 - M_PI) * 400},
        {"circle", Shape(UiShape::Circle, {0, 0, 100, 100}), M_PI * 2500},
        {"rounded, half filled",
         with(Shape(UiShape::RoundedRectangle, {0, 0, 100, 60}),
              [](auto& c) {
                  c.cornerRadius = 20;
                  c.fillAmount = 0.5f;
              }),
         (100 * 60 - (4 - M_PI) * 400) / 2},
        {"rounded, turned",
         with(Shape(UiShape::RoundedRectangle, {0, 0, 100, 60}),
              [](auto& c) {
                  c.cornerRadius = 20;
                  c.rotationDegrees = 30;
              }),
         100 * 60 - (4 - M_PI) * 400},
        {"pill",
         with(Shape(UiShape::RoundedRectangle, {0, 0, 100, 60}),
              [](auto& c) { c.cornerRadius = 30; }),
         100 * 60 - (4 - M_PI) * 900},
        {"rounded into a disc",
         with(Shape(UiShape::RoundedRectangle, {0, 0, 80, 80}),
              [](auto& c) { c.cornerRadius = 99; }),
         M_PI * 1600},
        {"circle, radial half",
         with(Shape(UiShape::Circle, {0, 0, 100, 100}),
              [](auto& c) {
                  c.fill = kv::UiFill::Radial;
                  c.fillAmount = 0.5f;
              }),
         M_PI * 1250},
        {"ellipse", Shape(UiShape::Circle, {0, 0, 160, 40}), M_PI * 80 * 20},
    };
    for (const Case& c : cases) {
        const auto v = Tessellate(c.cmd);
        EXPECT_EQ(v.size() % 3, 0u) << c.name;
        // One per cent leaves room for curves drawn as straight pieces. The small constant keeps
        // some tolerance where the expected area is zero.
        EXPECT_NEAR(Area(v), c.area, c.area * 0.01 + 1e-6) << c.name;
    }
}

// Software GL pays per small block of pixels each triangle touches, so a big
// panel or button must not be cut into slivers from its middle: most of its
// area sits in its two largest triangles.
TEST(UiTessellator, BigRoundShapesAreMostlyTwoLargeTriangles) {
    struct Case {
        const char* name;
        UiDrawCommand cmd;
    };
    auto rounded = [](Vec4 rect, float radius) {
        UiDrawCommand c = Shape(UiShape::RoundedRectangle, rect);
        c.cornerRadius = radius;
        return c;
    };
    const Case cases[] = {
        {"wide panel", rounded({0, 0, 250, 60}, 12)},
        {"tall track", rounded({0, 0, 100, 400}, 20)},
        {"square button", rounded({0, 0, 95, 95}, 14)},
        {"brake button", Shape(UiShape::Circle, {0, 0, 150, 150})},
        {"flat ellipse", Shape(UiShape::Circle, {0, 0, 200, 60})},
    };
    for (const Case& c : cases) {
        const auto v = Tessellate(c.cmd);
        std::vector<double> areas;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            areas.push_back(Area(std::vector<UiVertex>(v.begin() + std::ptrdiff_t(i),
                                                       v.begin() + std::ptrdiff_t(i + 3))));
        // The two largest areas are read below, so there must be at least two.
        ASSERT_GE(areas.size(), 2u) << c.name;
        // Sorting through reverse iterators puts the largest first.
        std::sort(areas.rbegin(), areas.rend());
        // A circle can reach this: the square inside it, cut in two, covers 2 / pi or about 0.64.
        // A fan of many thin triangles from the centre would fall far short.
        EXPECT_GT((areas[0] + areas[1]) / Area(v), 0.5) << c.name;
    }
}

TEST(UiTessellator, HorizontalFillKeepsTheLeftAndRadialStartsAtTheTop) {
    UiDrawCommand c = Shape(UiShape::Rectangle, {0, 0, 100, 100});
    c.fillAmount = 0.3f;
    Bounds b = BoundsOf(Tessellate(c));
    EXPECT_NEAR(b.lo.x, 0, 1e-3);
    EXPECT_NEAR(b.hi.x, 30, 1e-3);
    c.fill = kv::UiFill::Radial;
    c.fillAmount = 0.25f;  // twelve to three o'clock: the top-right quarter
    b = BoundsOf(Tessellate(c));
    // The top right quarter starts at 50 on both axes, which also shows that y grows upwards.
    EXPECT_NEAR(b.lo.x, 50, 1e-3);
    EXPECT_NEAR(b.lo.y, 50, 1e-3);
}

TEST(UiTessellator, EveryShapeStaysInsideItsRectangle) {
    // Coin has to stay the last value of UiShape for the loop to reach all shapes.
    for (int s = 0; s <= static_cast<int>(UiShape::Coin); ++s) {
        const auto v = Tessellate(Shape(static_cast<UiShape>(s), {10, 20, 64, 80}));
        // Without this, a shape that draws nothing would pass the four checks below, as its bounds
        // stay crossed over.
        ASSERT_FALSE(v.empty()) << s;
        const Bounds b = BoundsOf(v);
        EXPECT_GE(b.lo.x, 10 - 1e-3) << s;
        EXPECT_GE(b.lo.y, 20 - 1e-3) << s;
        EXPECT_LE(b.hi.x, 74 + 1e-3) << s;
        EXPECT_LE(b.hi.y, 100 + 1e-3) << s;
    }
}

TEST(UiTessellator, ColoursArePackedStraight) {
    EXPECT_EQ(kv::UiTessellator::PackColor({1, 0, 0, 1}), 0xff0000ffu);
    // Red sits in the lowest byte and alpha in the highest. 0.5 becomes 127.5 and rounds to 0x80,
    // 2 is held to 0xff and -1 to 0. Green and blue survive an alpha of 0, so colour is not
    // multiplied by it.
    EXPECT_EQ(kv::UiTessellator::PackColor({0, 0.5f, 2, -1}), 0x00ff8000u);
}

class UiText : public ::testing::Test {
protected:
    // Loads the font once for all tests of the suite. A failed load ends with font_ null, and that
    // is the sign SetUp looks for.
    static void SetUpTestSuite() {
        font_ = new kv::FontAtlas;
        std::string error;
        if (!font_->Load(kFont, &error)) {
            delete font_;
            font_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so the tests may use font_
        // without checking it.
        if (!font_) GTEST_SKIP() << "no DejaVu Sans at " << kFont;
    }
    static kv::FontAtlas* font_;
};
kv::FontAtlas* UiText::font_ = nullptr;

TEST_F(UiText, AlignsInsideItsRectangleAndCentresVertically) {
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Text;
    c.rect = {100, 100, 400, 60};
    c.text = "Kovalane 123";
    c.fontSize = 30;
    const Vec2 size = font_->MeasureText(c.text, 30);
    EXPECT_GT(size.x, 100);
    EXPECT_LT(size.x, 300);
    const struct {
        kv::UiTextAlign align;
        // The rectangle spans x from 100 to 500. Centred text leaves half of the spare 400 -
        // size.x on the left, and right-aligned text leaves all of it there.
        float expectedLeft;
    } cases[] = {{kv::UiTextAlign::Left, 100},
                 {kv::UiTextAlign::Center, 100 + (400 - size.x) / 2},
                 {kv::UiTextAlign::Right, 500 - size.x}};
    for (const auto& k : cases) {
        c.align = k.align;
        const auto v = Tessellate(c, font_);
        EXPECT_EQ(v.size(), 11u * 6) << "two triangles a visible letter, none for the space";
        const Bounds b = BoundsOf(v);
        // Compared loosely, since a letter's visible edge need not sit exactly where its measured
        // width begins.
        EXPECT_NEAR(b.lo.x, k.expectedLeft, 4) << int(k.align);
        EXPECT_GT(b.lo.y, 100);
        EXPECT_LT(b.hi.y, 160);
        EXPECT_NEAR((b.lo.y + b.hi.y) / 2, 130, 5);
    }
    // Bigger text is bigger; two lines are taller than one.
    EXPECT_NEAR(font_->MeasureText(c.text, 60).x, size.x * 2, 0.01);
    EXPECT_NEAR(font_->MeasureText("a\nb", 30).y, size.y * 2, 0.01);
    // Letters beyond Latin, among them Cyrillic, the euro sign and a star; the test asks only that
    // something is drawn.
    c.text = "Привет, €5 ★";
    EXPECT_FALSE(Tessellate(c, font_).empty());
    EXPECT_TRUE(Tessellate(c, nullptr).empty()) << "no font, no text";
}

TEST_F(UiText, ShapesAndLettersSplitIntoRunsInDrawingOrder) {
    kv::UiDrawList list;
    UiDrawCommand panel = Shape(UiShape::RoundedRectangle, {100, 100, 300, 80});
    panel.cornerRadius = 12;
    panel.rotationDegrees = 7;
    panel.clip = {120, 90, 200, 100};  // cut edges blend their texture coordinates
    UiDrawCommand label;
    label.kind = UiDrawCommand::Kind::Text;
    label.rect = {100, 100, 300, 80};
    label.text = "Stations 3";
    label.fontSize = 28;
    UiDrawCommand popUp = Shape(UiShape::Rectangle, {0, 0, 640, 400});  // covers the label
    // The same label comes before and after the pop-up. Gathering all text into one run would draw
    // the first label over the pop-up, so drawing order has to win over fewer runs.
    list.commands = {panel, Shape(UiShape::Circle, {10, 10, 40, 40}), label, popUp, label};
    std::vector<UiVertex> vertices;
    kv::UiTessellator::Append(list, font_, vertices);

    std::vector<kv::UiRun> runs;
    // Plain triangles are told from letters by their texture coordinates, which for shapes all
    // point at the white texel.
    kv::UiTessellator::SplitRuns(vertices, font_->whiteUv(), runs);
    ASSERT_EQ(runs.size(), 4u) << "panel and circle, label, pop-up, label";
    const bool textured[] = {false, true, false, true};
    std::uint32_t next = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        EXPECT_EQ(runs[r].textured, textured[r]) << r;
        EXPECT_EQ(runs[r].firstVertex, next) << "runs follow each other without a gap: " << r;
        EXPECT_EQ(runs[r].vertexCount % 3, 0u) << r;
        // The comparison is exact, and the turned and clipped panel puts it to the test: blending
        // at the cut edges must give back the very same coordinates, or the panel would count as
        // text.
        if (!runs[r].textured) {
            for (std::uint32_t v = runs[r].firstVertex;
                 v < runs[r].firstVertex + runs[r].vertexCount; ++v)
                EXPECT_EQ(vertices[v].uv, font_->whiteUv()) << "a plain run reads no letter";
        }
        next += runs[r].vertexCount;
    }
    EXPECT_EQ(next, vertices.size());
    EXPECT_EQ(runs[1].vertexCount, 9u * 6) << "the label's nine letters";

    // runs still holds the four from above, so SplitRuns has to clear its output and not just add
    // to it.
    kv::UiTessellator::SplitRuns({}, font_->whiteUv(), runs);
    EXPECT_TRUE(runs.empty()) << "a frame without interface has no runs left from the last";
}

TEST_F(UiText, UnknownLettersDrawAsAQuestionMark) {
    // A glyph is recognised by its corner in the atlas: sharing uvMin with the question mark means
    // using its picture. The next line shows that Cyrillic is not replaced in this way.
    EXPECT_EQ(font_->Find(U'\U0001F682').uvMin, font_->Find(U'?').uvMin);
    EXPECT_NE(font_->Find(U'Ж').uvMin, font_->Find(U'?').uvMin);
    // Column 2 of row 2, with one byte to a pixel; plain shapes rely on it being fully white.
    EXPECT_EQ(font_->pixels()[std::size_t(2 * font_->width() + 2)], 255) << "the white texel";
}

TEST(FontAtlas, MissingFontNamesThePath) {
    kv::FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/Font.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos) << error;
    // This file can be opened but is no font, so the error must tell that apart from a missing
    // file.
    EXPECT_FALSE(font.Load(KV_CONTENT_DIR "/config.json", &error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

TEST(FontAtlas, DecodesUtf8AndReplacesMalformedBytes) {
    // A sequence that begins properly and is cut off gives one replacement mark, as E2 82 does.
    // Bytes that can never begin a valid letter are replaced one by one: two marks for C0 80 and
    // three for ED A0 80. Good letters around the damage are kept.
    const std::pair<std::string, std::u32string> cases[] = {
        {"abc", U"abc"},
        {"\xD0\x96", U"Ж"},
        {"\xE2\x82\xAC", U"€"},
        {"\xF0\x9F\x9A\x82", U"\U0001F682"},
        {"a\xFFz", U"a\uFFFDz"},
        {"\xC0\x80", U"\uFFFD\uFFFD"},            // overlong NUL
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"ok\xE2\x82", U"ok\uFFFD"},              // cut off
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(kv::FontAtlas::DecodeUtf8(in), out) << in;
}

}  // namespace
