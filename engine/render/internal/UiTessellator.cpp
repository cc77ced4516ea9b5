// Interface tessellation: every shape is built as triangles in its own
// rectangle's pixels, cut by its fill amount, turned about the rectangle's
// centre, moved into place and cut by the clip rectangle. Cutting is done on
// convex polygons against half-planes, so it works the same for a rotated
// star in a scroll view as for a plain button.

#include "engine/render/internal/UiTessellator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/internal/FontAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace kv {
namespace {

struct Vert {
    Vec2 p;
    Vec2 uv;
};

// Convex polygons stay small; a fixed buffer keeps clipping off the heap.
struct Poly {
    std::array<Vert, 24> v;
    int n = 0;
    void Push(const Vert& x) {
        if (n < int(v.size())) v[std::size_t(n++)] = x;
    }
};

struct Tri {
    Vert a, b, c;
    float shade = 1;  // darkens parts of a shape (a coin's face, a keyhole)
};

struct HalfPlane {
    Vec2 n;  // keeps points with dot(n, p) + d >= 0
    float d;
};

Poly Clip(const Poly& in, const HalfPlane& h) {
    Poly out;
    for (int i = 0; i < in.n; ++i) {
        const Vert& a = in.v[std::size_t(i)];
        const Vert& b = in.v[std::size_t((i + 1) % in.n)];
        const float da = glm::dot(h.n, a.p) + h.d;
        const float db = glm::dot(h.n, b.p) + h.d;
        if (da >= 0) out.Push(a);
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out.Push(Vert{a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

class Builder {
public:
    Builder(Vec2 uv) : uv_(uv) {}
    std::vector<Tri> tris;

    void Triangle(Vec2 a, Vec2 b, Vec2 c, float shade = 1) {
        tris.push_back(Tri{{a, uv_}, {b, uv_}, {c, uv_}, shade});
    }
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float shade = 1) {
        Triangle(a, b, c, shade);
        Triangle(a, c, d, shade);
    }
    void Rect(float x0, float y0, float x1, float y1, float shade = 1) {
        Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, shade);
    }
    void Fan(Vec2 centre, const std::vector<Vec2>& outline, float shade = 1) {
        for (std::size_t i = 0; i < outline.size(); ++i)
            Triangle(centre, outline[i], outline[(i + 1) % outline.size()], shade);
    }
    void Ellipse(Vec2 c, Vec2 r, float shade = 1) {
        const int segments = std::clamp(int(std::max(r.x, r.y) * 0.7f), 12, 64);
        std::vector<Vec2> outline;
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * glm::pi<float>() * float(i) / float(segments);
            outline.push_back(c + Vec2(std::cos(a) * r.x, std::sin(a) * r.y));
        }
        ConvexFill(outline, shade);
    }
    // A convex outline filled from the inside out: one wide quad across it,
    // then ever smaller triangles out to the rim. A fan from the middle would
    // cut it into slivers, and a software rasteriser pays for every small
    // block of pixels a triangle touches, not for the pixels it fills.
    void ConvexFill(const std::vector<Vec2>& outline, float shade = 1) {
        const int n = int(outline.size());
        if (n < 4) {
            if (n == 3) Triangle(outline[0], outline[1], outline[2], shade);
            return;
        }
        const int quarter[4] = {0, n / 4, n / 2, 3 * n / 4};
        auto at = [&](int i) { return outline[std::size_t(i % n)]; };
        Quad(at(quarter[0]), at(quarter[1]), at(quarter[2]), at(quarter[3]), shade);
        for (int k = 0; k < 4; ++k)
            FillArc(outline, quarter[k], k == 3 ? n : quarter[k + 1], shade);
    }
    // The piece of a convex outline between the chord from..to and its rim.
    void FillArc(const std::vector<Vec2>& outline, int from, int to, float shade) {
        if (to - from < 2) return;
        const int mid = (from + to) / 2, n = int(outline.size());
        Triangle(outline[std::size_t(from % n)], outline[std::size_t(mid % n)],
                 outline[std::size_t(to % n)], shade);
        FillArc(outline, from, mid, shade);
        FillArc(outline, mid, to, shade);
    }
    // Nine pieces: the middle, four sides and four quarter discs. Most of the
    // area is in a few large rectangles (see ConvexFill for why), and every
    // shared edge has the same two ends on both sides, so no hairline shows
    // when the shape is turned.
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, float shade = 1) {
        const float w = x1 - x0, h = y1 - y0;
        const float r = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
        if (r < 0.5f) return Rect(x0, y0, x1, y1, shade);
        const int per = std::clamp(int(r * 0.5f), 2, 10);
        const float xa = x0 + r, xb = x1 - r, ya = y0 + r, yb = y1 - r;
        if (xb > xa) {
            Rect(xa, y0, xb, ya, shade);
            Rect(xa, yb, xb, y1, shade);
        }
        if (yb > ya) {
            Rect(x0, ya, xa, yb, shade);
            Rect(xb, ya, x1, yb, shade);
        }
        if (xb > xa && yb > ya) Rect(xa, ya, xb, yb, shade);
        // Each quarter runs counter-clockwise and starts and ends on the very
        // corners of the side pieces next to it.
        const Vec2 centres[4] = {{xb, ya}, {xb, yb}, {xa, yb}, {xa, ya}};
        const Vec2 starts[4] = {{xb, y0}, {x1, yb}, {xa, y1}, {x0, ya}};
        const Vec2 ends[4] = {{x1, ya}, {xb, y1}, {x0, yb}, {xa, y0}};
        for (int corner = 0; corner < 4; ++corner) {
            Vec2 previous = starts[corner];
            for (int i = 1; i <= per; ++i) {
                const float a =
                    glm::radians(-90.f + 90.f * float(corner) + 90.f * float(i) / float(per));
                const Vec2 next =
                    i == per ? ends[corner] : centres[corner] + Vec2(std::cos(a), std::sin(a)) * r;
                Triangle(centres[corner], previous, next, shade);
                previous = next;
            }
        }
    }
    // Part of an elliptical ring between two angles (degrees, counter-clockwise from +x).
    void Arc(Vec2 c, Vec2 outer, Vec2 inner, float from, float to, float shade = 1) {
        const int segments = 16;
        for (int i = 0; i < segments; ++i) {
            const float a0 = glm::radians(from + (to - from) * float(i) / segments);
            const float a1 = glm::radians(from + (to - from) * float(i + 1) / segments);
            const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
            Quad(c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner, shade);
        }
    }

private:
    Vec2 uv_;
};

void BuildShape(const UiDrawCommand& cmd, float w, float h, Builder& b) {
    const Vec2 c(w * 0.5f, h * 0.5f);
    switch (cmd.shape) {
        case UiShape::Rectangle:
            b.Rect(0, 0, w, h);
            break;
        case UiShape::RoundedRectangle:
            b.RoundedRect(0, 0, w, h, cmd.cornerRadius);
            break;
        case UiShape::Circle:
            b.Ellipse(c, c);
            break;
        case UiShape::Arrow:
            b.Rect(0, h * 0.35f, w * 0.55f, h * 0.65f);
            b.Triangle({w * 0.55f, 0}, {w, h * 0.5f}, {w * 0.55f, h});
            break;
        case UiShape::Hand:
            b.RoundedRect(w * 0.18f, h * 0.08f, w * 0.82f, h * 0.55f, w * 0.12f);  // palm
            b.RoundedRect(w * 0.38f, h * 0.45f, w * 0.60f, h, w * 0.11f);  // pointing finger
            b.Quad({w * 0.0f, h * 0.42f}, {w * 0.10f, h * 0.30f}, {w * 0.30f, h * 0.40f},
                   {w * 0.22f, h * 0.55f});                     // thumb
            b.Rect(w * 0.22f, 0, w * 0.78f, h * 0.10f, 0.75f);  // cuff
            break;
        case UiShape::Star: {
            std::vector<Vec2> outline;
            for (int i = 0; i < 10; ++i) {
                const float a = glm::radians(90.f + 36.f * float(i));
                const float k = (i % 2 == 0) ? 1.f : 0.42f;
                outline.push_back(c + Vec2(std::cos(a) * c.x, std::sin(a) * c.y) * k);
            }
            b.Fan(c, outline);
            break;
        }
        case UiShape::Lock:
            b.RoundedRect(w * 0.1f, 0, w * 0.9f, h * 0.6f, std::min(w, h) * 0.08f);  // body
            b.Arc({w * 0.5f, h * 0.6f}, {w * 0.3f, h * 0.36f}, {w * 0.18f, h * 0.24f}, 0, 180);
            b.Ellipse({w * 0.5f, h * 0.36f}, Vec2(std::min(w, h) * 0.07f), 0.4f);  // keyhole
            b.Rect(w * 0.47f, h * 0.14f, w * 0.53f, h * 0.34f, 0.4f);
            break;
        case UiShape::Coin:
            b.Ellipse(c, c);
            b.Ellipse(c, c * 0.78f, 0.82f);  // the raised face inside the rim
            b.Rect(w * 0.44f, h * 0.3f, w * 0.56f, h * 0.7f, 1.08f);
            break;
    }
}

// The region a fill amount keeps, as convex pieces of half-planes.
std::vector<std::vector<HalfPlane>> FillRegions(const UiDrawCommand& cmd, float w, float h) {
    const float f = cmd.fillAmount;
    if (f >= 1) return {{}};
    switch (cmd.fill) {
        case UiFill::Horizontal:
            return {{HalfPlane{{-1, 0}, w * f}}};  // from the left
        case UiFill::Vertical:
            return {{HalfPlane{{0, -1}, h * f}}};  // from the bottom
        case UiFill::Radial:
            break;
    }
    // Clockwise from twelve o'clock, in wedges of at most 90 degrees so each is convex.
    const Vec2 c(w * 0.5f, h * 0.5f);
    const float total = 360.f * f;
    const int wedges = std::max(1, int(std::ceil(total / 90.f)));
    std::vector<std::vector<HalfPlane>> out;
    for (int i = 0; i < wedges; ++i) {
        const float a0 = 90.f - total * float(i) / float(wedges);
        const float a1 = 90.f - total * float(i + 1) / float(wedges);
        const Vec2 d0(std::cos(glm::radians(a0)), std::sin(glm::radians(a0)));
        const Vec2 d1(std::cos(glm::radians(a1)), std::sin(glm::radians(a1)));
        // Going clockwise from d0 to d1: keep points right of d0 and left of d1.
        const Vec2 n0(-d0.y, d0.x), n1(d1.y, -d1.x);
        out.push_back({HalfPlane{-n0, glm::dot(n0, c)}, HalfPlane{-n1, glm::dot(n1, c)}});
    }
    return out;
}

void Emit(const Poly& poly, std::uint32_t rgba, std::vector<UiVertex>& out) {
    for (int i = 1; i + 1 < poly.n; ++i) {
        const Vert* v[3] = {&poly.v[0], &poly.v[std::size_t(i)], &poly.v[std::size_t(i + 1)]};
        for (const Vert* x : v) out.push_back(UiVertex{x->p, x->uv, rgba});
    }
}

}  // namespace

std::uint32_t UiTessellator::PackColor(const Vec4& color) {
    auto byte = [](float v) { return std::uint32_t(std::lround(Clamp01(v) * 255.f)); };
    return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16) | (byte(color.a) << 24);
}

void UiTessellator::AppendCommand(const UiDrawCommand& cmd, const FontAtlas* font,
                                  std::vector<UiVertex>& out) {
    const float w = cmd.rect.z, h = cmd.rect.w;
    if (!(w > 0) || !(h > 0) || !(cmd.color.a > 0)) return;
    const Vec2 white = font ? font->whiteUv() : Vec2(0, 0);
    Builder b(white);
    std::vector<std::vector<HalfPlane>> regions{{}};

    if (cmd.kind == UiDrawCommand::Kind::Shape) {
        if (!(cmd.fillAmount > 0)) return;
        BuildShape(cmd, w, h, b);
        regions = FillRegions(cmd, w, h);
    } else {
        if (!font || cmd.text.empty() || !(cmd.fontSize > 0)) return;
        const float s = cmd.fontSize / FontAtlas::kBakeSize;
        const std::u32string text = FontAtlas::DecodeUtf8(cmd.text);
        std::vector<std::u32string> lines(1);
        for (char32_t cp : text) {
            if (cp == U'\n') {
                lines.emplace_back();
            } else if (cp != U'\r') {
                lines.back().push_back(cp);
            }
        }
        const float lineH = font->lineHeight() * s;
        const float top = h * 0.5f + lineH * float(lines.size()) * 0.5f;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            float width = 0;
            for (char32_t cp : lines[i]) width += font->Find(cp).advance * s;
            float x = 0;
            if (cmd.align == UiTextAlign::Center) x = (w - width) * 0.5f;
            if (cmd.align == UiTextAlign::Right) x = w - width;
            const float baseline = top - font->ascent() * s - lineH * float(i);
            for (char32_t cp : lines[i]) {
                const FontAtlas::Glyph& g = font->Find(cp);
                const Vec2 lo = Vec2(x, baseline) + g.min * s, hi = Vec2(x, baseline) + g.max * s;
                if (hi.x > lo.x && hi.y > lo.y) {
                    b.tris.push_back(Tri{{lo, {g.uvMin.x, g.uvMax.y}},
                                         {{hi.x, lo.y}, {g.uvMax.x, g.uvMax.y}},
                                         {hi, {g.uvMax.x, g.uvMin.y}}});
                    b.tris.push_back(Tri{{lo, {g.uvMin.x, g.uvMax.y}},
                                         {hi, {g.uvMax.x, g.uvMin.y}},
                                         {{lo.x, hi.y}, {g.uvMin.x, g.uvMin.y}}});
                }
                x += g.advance * s;
            }
        }
    }

    // Local pixels -> window pixels: turn about the centre, then move into place.
    const float rad = glm::radians(cmd.rotationDegrees);
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 centre(w * 0.5f, h * 0.5f), origin(cmd.rect.x, cmd.rect.y);
    auto place = [&](Vec2 p) {
        const Vec2 d = p - centre;
        return origin + centre + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    };
    std::vector<HalfPlane> clip;
    if (cmd.clip.z > 0) {
        if (!(cmd.clip.w > 0)) return;  // a clip of no height (a scroll view shut) shows nothing
        clip = {HalfPlane{{1, 0}, -cmd.clip.x}, HalfPlane{{-1, 0}, cmd.clip.x + cmd.clip.z},
                HalfPlane{{0, 1}, -cmd.clip.y}, HalfPlane{{0, -1}, cmd.clip.y + cmd.clip.w}};
    }

    for (const Tri& t : b.tris) {
        const Vec4 colored(Vec3(cmd.color) * t.shade, cmd.color.a);
        const std::uint32_t rgba = PackColor(colored);
        for (const auto& region : regions) {
            Poly p;
            p.Push(t.a);
            p.Push(t.b);
            p.Push(t.c);
            for (const HalfPlane& hp : region) {
                p = Clip(p, hp);
                if (p.n < 3) break;
            }
            if (p.n < 3) continue;
            for (int i = 0; i < p.n; ++i) p.v[std::size_t(i)].p = place(p.v[std::size_t(i)].p);
            for (const HalfPlane& hp : clip) {
                p = Clip(p, hp);
                if (p.n < 3) break;
            }
            if (p.n >= 3) Emit(p, rgba, out);
        }
    }
}

void UiTessellator::Append(const UiDrawList& list, const FontAtlas* font,
                           std::vector<UiVertex>& out) {
    for (const UiDrawCommand& cmd : list.commands) AppendCommand(cmd, font, out);
}

void UiTessellator::SplitRuns(const std::vector<UiVertex>& vertices, Vec2 whiteUv,
                              std::vector<UiRun>& out) {
    out.clear();
    const std::size_t triangles = vertices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        const UiVertex* v = &vertices[t * 3];
        // Clipping blends texture coordinates, and a blend of three equal ones is
        // that one exactly: a shape's corners stay on the white texel.
        const bool textured = v[0].uv != whiteUv || v[1].uv != whiteUv || v[2].uv != whiteUv;
        if (out.empty() || out.back().textured != textured)
            out.push_back(UiRun{static_cast<std::uint32_t>(t * 3), 0, textured});
        out.back().vertexCount += 3;
    }
}

}  // namespace kv
