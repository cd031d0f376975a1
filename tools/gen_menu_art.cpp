// Build-time generator of the main menu's pictures: the title pictures "title-eng" and
// "title-chi", the level tiles "SelectButton-0".."-3" and "level-locked", button faces, panel,
// focus ring and white icons the menus tint. Drawn from the shapes and stroke lists in this file
// (signed distances, analytic anti-aliasing) and written as PNG with stb_image_write into the
// folder named on the command line, the same bytes every build; reads no files and no fonts.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------------------------------------
// Colours and the canvas (premultiplied alpha while painting, straight alpha in the file)

struct Rgba {
    // The defaults give fully transparent black. The same type carries two conventions: colours
    // handed to painting are straight, while the pixels stored in a Canvas are already multiplied
    // by their alpha.
    float r = 0, g = 0, b = 0, a = 0;
};

// Takes 0xRRGGBB and scales each byte to 0..1; bits above the lower 24 are ignored. For example
// 0xFFD27A becomes 1.0, 0.824, 0.478. The alpha is separate and is not multiplied in.
Rgba Hex(std::uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}

Rgba Mix(Rgba p, Rgba q, float t) {
    // The clamp lets callers pass a raw gradient position: pixels before the start or past the end
    // simply keep the end colour. Without it the channels would be extrapolated beyond both
    // colours.
    t = std::clamp(t, 0.0f, 1.0f);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

Rgba Grey(float v, float a = 1.0f) {
    return {v, v, v, a};
}

struct Vec2 {
    float x = 0, y = 0;
};
Vec2 operator+(Vec2 p, Vec2 q) {
    return {p.x + q.x, p.y + q.y};
}
Vec2 operator-(Vec2 p, Vec2 q) {
    return {p.x - q.x, p.y - q.y};
}
Vec2 operator*(Vec2 p, float s) {
    return {p.x * s, p.y * s};
}
float Dot(Vec2 p, Vec2 q) {
    return p.x * q.x + p.y * q.y;
}
float Length(Vec2 p) {
    return std::sqrt(Dot(p, p));
}

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
float Coverage(float d) {
    // The edge is a ramp one pixel wide: d = -0.5 or less is fully covered, 0 is half, 0.5 or more
    // is nothing. This only gives smooth edges if d is measured in pixels, so shapes must be
    // scaled before their distance is taken, not after.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// A picture stored row by row from the top, starting fully transparent. Each paint call goes over
// the earlier ones, so the call order is the layer order: rims and shadows first, faces and
// highlights last.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}
    int width() const { return width_; }
    int height() const { return height_; }

    // Paints, over what is there, the colour `paint` gives at each pixel centre (x right, y down)
    // with its alpha as the coverage.
    void Paint(const std::function<Rgba(float x, float y)>& paint) {
        for (int py = 0; py < height_; ++py) {
            for (int px = 0; px < width_; ++px) {
                const Rgba c = paint(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
                // Skipped pixels keep their contents exactly; Fill returns an empty colour outside
                // its shape to end up here.
                if (c.a <= 0.0f) continue;
                Rgba& d = pixels_[static_cast<size_t>(py) * width_ + px];
                // Alpha above 1 would make the weight of the old pixel negative, so it is capped
                // here. The colour channels are not capped until the file is written.
                const float a = std::min(c.a, 1.0f);
                // The new colour is straight and gets multiplied by its alpha; the old one is
                // premultiplied already and is only dimmed. White at alpha 0.5 over an empty pixel
                // stores 0.5 in each channel and alpha 0.5, which WritePng turns back into pure
                // white at half alpha.
                d.r = c.r * a + d.r * (1.0f - a);
                d.g = c.g * a + d.g * (1.0f - a);
                d.b = c.b * a + d.b * (1.0f - a);
                d.a = a + d.a * (1.0f - a);
            }
        }
    }
    // A shape given by its signed distance, filled with a colour that may vary over the picture.
    void Fill(const std::function<float(float x, float y)>& distance,
              const std::function<Rgba(float x, float y)>& colour) {
        Paint([&](float x, float y) {
            // Distance is evaluated first, so the colour function runs only for pixels the shape
            // touches.
            const float c = Coverage(distance(x, y));
            if (c <= 0.0f) return Rgba{};
            Rgba k = colour(x, y);
            // The colour's own alpha is kept and scaled by the coverage: a rim of alpha 0.85 on a
            // half covered pixel is painted at 0.425.
            k.a *= c;
            return k;
        });
    }
    void Fill(const std::function<float(float x, float y)>& distance, Rgba colour) {
        Fill(distance, [colour](float, float) { return colour; });
    }

    // Converts to 8-bit straight alpha and returns false if the PNG could not be written. The
    // target folder must exist already; main creates it before the first call.
    bool WritePng(const fs::path& path) const {
        std::vector<std::uint8_t> bytes(pixels_.size() * 4);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const Rgba& p = pixels_[i];
            auto channel = [&](float premultiplied) {
                // Undoes the premultiplication. Pixels with no alpha are written as black, which
                // avoids a division by zero.
                const float straight = p.a > 0.0f ? premultiplied / p.a : 0.0f;
                return static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            };
            bytes[i * 4 + 0] = channel(p.r);
            bytes[i * 4 + 1] = channel(p.g);
            bytes[i * 4 + 2] = channel(p.b);
            bytes[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255.0f));
        }
        // The last argument is the byte length of a row; rows are packed without padding, so it is
        // width times 4 channels.
        return stbi_write_png(path.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
    }

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

// ---------------------------------------------------------------------------------------------
// Signed distances (pixels; negative inside)

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Dot(ab, ab);
    // t is the position of the closest point along the segment, 0 at a and 1 at b. Clamping it is
    // what gives strokes round ends: for a = (0,0), b = (10,0), p = (13,4), t goes from 1.3 to 1
    // and the distance is 5. A segment of zero length counts as the point a.
    const float t = len2 > 0.0f ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(ap - ab * t);
}

// `half` is measured to the outer edge, rounding included, so `radius` must not exceed either half
// size. With half 76 and radius 38 around (80,80), the point (156,80) gives q = (38,-38) and
// distance 38 + 0 - 38 = 0, while the centre gives 0 - 38 - 38 = -76.
float RoundRect(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const float qx = std::fabs(p.x - centre.x) - (half.x - radius);
    const float qy = std::fabs(p.y - centre.y) - (half.y - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(Vec2 p, Vec2 centre, float radius) {
    return Length(p - centre) - radius;
}

// A closed polygon of any shape (even-odd rule), by the distance to its nearest edge.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& poly) {
    // Larger than any distance in these pictures, so an empty polygon counts as far outside.
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included and callers
    // need not repeat the first point.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        d = std::min(d, SegmentDistance(p, a, b));
        // Counts the edges crossed by a ray going right from p. The first test also rules out
        // horizontal edges, so the division cannot be by zero, and its one-sided comparison makes
        // a corner shared by two edges count consistently.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// Ten corners 36 degrees apart, alternating outer and inner radius. k = 0 lies at centre.y -
// outer, so the first tip points straight up.
std::vector<Vec2> StarPolygon(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> poly;
    for (int k = 0; k < 10; ++k) {
        const float angle = static_cast<float>(k) * kPi / 5.0f;
        const float r = k % 2 == 0 ? outer : inner;
        poly.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
    }
    return poly;
}

// ---------------------------------------------------------------------------------------------
// Strokes: polylines with round joins and caps, the letters of the titles and most icons

using Polyline = std::vector<Vec2>;

// Points along a circular arc (degrees, 0 = +x, clockwise on screen as y points down).
Polyline Arc(Vec2 centre, float rx, float ry, float fromDegrees, float toDegrees, int steps = 24) {
    // Both ends are included, giving steps + 1 points; `steps` must be positive. The order of the
    // angles sets the direction: 180 to 0 runs from the left through the bottom to the right, and
    // 0 to 360 ends on its first point, which closes the loop.
    Polyline line;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps) * kPi / 180.0f;
        line.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return line;
}

// The result is one polyline, so a straight segment links the end of a to the start of b unless
// the two points coincide.
Polyline Join(Polyline a, const Polyline& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A drawing made of centre lines only. It carries no thickness: users subtract a half width from
// CentreDistance, which turns the lines into solid strokes with round joins.
struct Strokes {
    std::vector<Polyline> lines;

    // Distance from p to the nearest stroke's centre line.
    float CentreDistance(Vec2 p) const {
        // With no lines this stays huge, so an empty drawing paints nothing.
        float d = 1e9f;
        for (const Polyline& line : lines) {
            // A line of one point has no segment and is measured as a dot.
            if (line.size() == 1) d = std::min(d, Length(p - line[0]));
            for (size_t i = 1; i < line.size(); ++i)
                d = std::min(d, SegmentDistance(p, line[i - 1], line[i]));
        }
        return d;
    }
    // Scales about the drawing's own origin first, then shifts, so `offset` is in target pixels
    // and unaffected by `scale`. Stroke widths do not scale along; the caller picks them for the
    // final size.
    Strokes Placed(Vec2 offset, float scale) const {
        Strokes s;
        for (const Polyline& line : lines) {
            Polyline placed;
            for (Vec2 q : line) placed.push_back(offset + q * scale);
            s.lines.push_back(std::move(placed));
        }
        return s;
    }
    void Add(const Strokes& other) { lines.insert(lines.end(), other.lines.begin(), other.lines.end()); }
};

// ---- the Latin letters of the name, on a 100-unit cap height (y down, x from 0) ----

struct Glyph {
    Strokes strokes;
    // Width between the outermost centre lines, without stroke thickness or spacing. A single
    // upright has width 0 and is set apart by the gap alone.
    float advance;
};

// Knows just the letters that occur in the name. Other characters yield no strokes and a blank 40
// units wide, so a new name needs its letters added here.
Glyph LatinLetter(char c) {
    switch (c) {
        case 'T':
            return {{{{{0, 0}, {64, 0}}, {{32, 0}, {32, 100}}}}, 64};
        case 'U':
            // The arc runs from (0,70) through (30,100) to (60,70), so the straight sides meet it
            // without a kink.
            return {{{Join(Polyline{{0, 0}}, Join(Arc({30, 70}, 30, 30, 180, 0), Polyline{{60, 0}}))}}, 60};
        case 'M':
            return {{{{{0, 100}, {0, 0}, {34, 60}, {68, 0}, {68, 100}}}}, 68};
        case 'B':
            // The upper bowl covers y 0 to 48 and the lower one 48 to 100. The lower is wider,
            // reaching x = 33 + 26 = 59, which sets the advance.
            return {{{Join(Join(Polyline{{0, 100}, {0, 0}, {30, 0}}, Arc({30, 24}, 24, 24, -90, 90)),
                           Polyline{{0, 48}}),
                      Join(Join(Polyline{{0, 48}, {33, 48}}, Arc({33, 74}, 26, 26, -90, 90)),
                           Polyline{{0, 100}})}},
                    59};
        case 'R':
            return {{{Join(Join(Polyline{{0, 100}, {0, 0}, {30, 0}}, Arc({30, 25}, 25, 25, -90, 90)),
                           Polyline{{0, 50}}),
                      {{24, 50}, {56, 100}}}},
                    56};
        case 'I':
            return {{{{{0, 0}, {0, 100}}}}, 0};
        case 'X':
            return {{{{{0, 0}, {60, 100}}, {{60, 0}, {0, 100}}}}, 60};
        default:
            return {{}, 40};
    }
}

// The word laid out on one line from x = 0; `gap` between letters, in the same units.
Strokes LatinWord(const std::string& word, float gap, float* width) {
    Strokes all;
    float x = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const Glyph g = LatinLetter(word[i]);
        all.Add(g.strokes.Placed({x, 0}, 1.0f));
        // No gap follows the last letter, so the reported width is that of the visible word and
        // can be used to centre it. TUMBRIX with gap 34 gives 367 for the letters plus 6 * 34 =
        // 571.
        x += g.advance + (i + 1 < word.size() ? gap : 0.0f);
    }
    if (width) *width = x;
    return all;
}

// ---- the Chinese name, 立方之路, each character on a 100 x 100 box (y down) ----
// The characters are the same in traditional and simplified writing, so one picture serves both.

Strokes ChineseName() {
    Strokes li{{
        {{50, 4}, {54, 16}},   // dot
        {{20, 28}, {80, 28}},  // horizontal
        {{33, 40}, {40, 72}},  // left dot, leaning in
        {{68, 38}, {59, 72}},  // right dot, leaning in
        {{8, 88}, {92, 88}},   // long base
    }};
    Strokes fang{{
        {{50, 2}, {54, 14}},                                 // dot
        {{8, 26}, {92, 26}},                                 // horizontal
        {{40, 26}, {38, 56}, {30, 76}, {12, 94}},            // sweeping left-falling stroke
        {{39, 48}, {76, 48}, {74, 78}, {70, 90}, {60, 94}},  // turn with hook
    }};
    Strokes zhi{{
        {{46, 2}, {54, 14}},                       // dot
        {{20, 32}, {76, 32}, {50, 56}, {22, 80}},  // horizontal, then falling left
        {{22, 80}, {40, 86}, {66, 89}, {94, 90}},  // long flat sweep to the right
    }};
    Strokes lu{{
        // the foot radical: a box, a centre stroke with a tick, a left post and a rising base
        {{6, 8}, {6, 36}},
        {{6, 8}, {34, 8}, {34, 36}},
        {{6, 36}, {34, 36}},
        {{20, 36}, {20, 82}},
        {{20, 58}, {36, 58}},
        {{6, 54}, {6, 86}},
        {{2, 92}, {38, 78}},
        // the right part: a roof of three strokes over a box
        {{62, 2}, {44, 32}},
        {{56, 14}, {86, 14}, {66, 34}, {46, 48}},
        {{60, 26}, {76, 38}, {96, 46}},
        {{52, 58}, {52, 94}},
        {{52, 58}, {88, 58}, {88, 94}},
        {{52, 94}, {88, 94}},
    }};
    Strokes all;
    const Strokes characters[] = {li, fang, zhi, lu};
    // A step of 116 leaves 16 units between the 100-unit boxes. TitleChinese repeats this number
    // when centring, so both must change together.
    for (int i = 0; i < 4; ++i) all.Add(characters[i].Placed({static_cast<float>(i) * 116.0f, 0}, 1.0f));
    return all;
}

// A logo word: thick rounded strokes with a dark outline, a deep extrusion below them (the
// letters stand like blocks) and a soft shadow. `strokes` are in picture pixels already.
struct LogoStyle {
    float halfWidth;   // of the strokes
    float outline;     // dark rim around strokes and extrusion
    float depth;       // extrusion downwards
    Rgba top, bottom;  // fill gradient over the strokes' height
    Rgba side;         // extrusion
    Rgba rim;
    // In picture pixels. They must differ, since the face gradient divides by their difference.
    float top_y, bottom_y;  // gradient ends
};

void PaintLogo(Canvas& canvas, const Strokes& strokes, const LogoStyle& s) {
    // Distance to the strokes once per pixel, then the extrusion as the nearest of shifted copies.
    const int w = canvas.width(), h = canvas.height();
    // Negative inside a stroke, positive outside. Measuring the strokes is the costly part, and
    // the extrusion reads up to depth + 1 values per pixel in several passes, so the distances are
    // kept in a table.
    std::vector<float> field(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            field[static_cast<size_t>(y) * w + x] =
                strokes.CentreDistance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) -
                s.halfWidth;
    // The shadow and the extrusion ask for pixels above and left of the picture; those reads take
    // the nearest border pixel instead of leaving the table.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return field[static_cast<size_t>(y) * w + x];
    };
    // Looking k pixels up is the same as moving the letters k pixels down. The smallest of these
    // distances describes the union of all copies, a solid block below each stroke. A fractional
    // depth is cut to whole pixels.
    auto extruded = [&](int x, int y) {
        float d = at(x, y);
        for (int k = 1; k <= static_cast<int>(s.depth); ++k) d = std::min(d, at(x, y - k));
        return d;
    };
    // soft shadow, then the rim around everything, then the side, then the face
    canvas.Paint([&](float fx, float fy) {
        // Paint passes pixel centres, so dropping the fraction recovers the table index: 10.5
        // becomes 10.
        const int x = static_cast<int>(fx), y = static_cast<int>(fy);
        // Sampling 3 left and 6 up moves the shadow right and down. Subtracting the outline makes
        // it start from the rim's outer edge.
        const float d = extruded(x - 3, y - 6) - s.outline;
        // Full strength 0.35 up to 2 pixels inside that edge, fading to nothing 8 pixels outside;
        // at d = 3 it is 0.175.
        const float a = std::clamp(1.0f - (d + 2.0f) / 10.0f, 0.0f, 1.0f) * 0.35f;
        return Rgba{0.02f, 0.05f, 0.09f, a};
    });
    canvas.Paint([&](float fx, float fy) {
        Rgba c = s.rim;
        // Subtracting the outline grows the shape by that many pixels on every side. The next
        // passes cover its middle, leaving a rim.
        c.a *= Coverage(extruded(static_cast<int>(fx), static_cast<int>(fy)) - s.outline);
        return c;
    });
    canvas.Paint([&](float fx, float fy) {
        Rgba c = s.side;
        c.a *= Coverage(extruded(static_cast<int>(fx), static_cast<int>(fy)));
        return c;
    });
    canvas.Paint([&](float fx, float fy) {
        // The face uses the plain distance without extrusion, so the side colour stays visible
        // below each stroke.
        const float d = at(static_cast<int>(fx), static_cast<int>(fy));
        Rgba c = Mix(s.top, s.bottom, (fy - s.top_y) / (s.bottom_y - s.top_y));
        // a thin light line along the upper inside edge, as if lit from above
        const float shine =
            Coverage(at(static_cast<int>(fx), static_cast<int>(fy) - 4) + 1.0f) < 0.5f && d < -1.5f ? 0.35f
                                                                                                    : 0.0f;
        // The light falls on pixels more than 1.5 deep whose neighbour 4 above is outside or less
        // than 1 deep. Under a flat top edge that is a band from 1.5 to 5 pixels deep, mixed 35
        // percent towards white.
        c = Mix(c, Hex(0xFFFFFF), shine);
        c.a *= Coverage(d);
        return c;
    });
}

// A colour template only: sizes and gradient ends are zero. Copy it and set them before PaintLogo,
// or the gradient would divide by zero.
const LogoStyle kOrangeLogo{0, 0, 0, Hex(0xFFD27A), Hex(0xF08A1C), Hex(0x9A4E0C), Hex(0x0B1E30), 0, 0};

Canvas TitleEnglish() {
    Canvas c(1024, 300);
    float width = 0;
    const Strokes word = LatinWord("TUMBRIX", 34.0f, &width);
    const float scale = 1.5f, height = 100.0f * scale;
    // Centres the word: 571 * 1.5 = 856.5 pixels wide, so it starts at x = 83.75. The 62 above
    // leaves room for half a stroke, the rim and the shadow.
    const Vec2 at{(1024.0f - width * scale) / 2.0f, 62.0f};
    LogoStyle s = kOrangeLogo;
    s.halfWidth = 19.0f;
    s.outline = 7.0f;
    s.depth = 22.0f;
    // The gradient covers the painted strokes, which reach half a width of 19 beyond their centre
    // lines: from 43 to 231.
    s.top_y = at.y - 19.0f;
    s.bottom_y = at.y + height + 19.0f;
    PaintLogo(c, word.Placed(at, scale), s);
    return c;
}

Canvas TitleChinese() {
    Canvas c(1024, 300);
    // 立方之路 across the top, the Latin name small beneath it.
    const float scale = 1.72f;
    const Vec2 at{(1024.0f - (3 * 116.0f + 100.0f) * scale) / 2.0f, 18.0f};
    LogoStyle s = kOrangeLogo;
    s.halfWidth = 9.5f;
    s.outline = 6.0f;
    s.depth = 16.0f;
    s.top_y = at.y;
    s.bottom_y = at.y + 100.0f * scale;
    PaintLogo(c, ChineseName().Placed(at, scale), s);

    // Letters well apart: at this size the strokes' width and outline (in pixels, not scaled)
    // would otherwise make the word one lump.
    float width = 0;
    const Strokes word = LatinWord("TUMBRIX", 72.0f, &width);
    const float small = 0.38f;
    const Vec2 under{(1024.0f - width * small) / 2.0f, 228.0f};
    LogoStyle l = s;
    l.halfWidth = 5.0f;
    l.outline = 3.5f;
    l.depth = 6.0f;
    l.top = Hex(0xFFF3D6);
    l.bottom = Hex(0xE8D4A8);
    l.side = Hex(0x8C7446);
    l.top_y = under.y;
    l.bottom_y = under.y + 100.0f * small;
    PaintLogo(c, word.Placed(under, small), l);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Tiles of the level pages: a board tile seen from the front, its top face and a thick lip

void PaintTile(Canvas& c, Rgba face, Rgba faceLow, Rgba lip, Rgba rim) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float lipDepth = 16.0f, r = 34.0f;
    // For a tile of 192 x 192 the face spans x 6 to 186 and y 6 to 170, and the lip is the same
    // shape 16 lower, down to 186. The 6 pixel margin leaves room for the 4 pixel rim.
    const Vec2 half{w / 2 - 6, (h - lipDepth) / 2 - 6};
    const Vec2 topCentre{w / 2, (h - lipDepth) / 2};
    const Vec2 lipCentre{w / 2, (h - lipDepth) / 2 + lipDepth};
    // The minimum of two distances is their union; taking off 4 grows it into a rim that shows
    // around face and lip together.
    c.Fill(
        [=](float x, float y) {
            return std::min(RoundRect({x, y}, topCentre, half, r), RoundRect({x, y}, lipCentre, half, r)) -
                   4.0f;
        },
        rim);
    // Painted as a whole rounded rectangle; the face then covers all but the lower strip.
    c.Fill([=](float x, float y) { return RoundRect({x, y}, lipCentre, half, r); }, lip);
    c.Fill(
        [=](float x, float y) {
            return RoundRect({x, y}, topCentre, half, r);
        },
        [=](float, float y) { return Mix(face, faceLow, (y - 6) / (h - lipDepth - 12)); });
    // a faint inner bevel
    c.Fill(
        [=](float x, float y) {
            const float d = RoundRect({x, y}, topCentre, half, r);
            // The maximum is an intersection: inside the face, but not more than 7 pixels deep. At
            // d = -3 the result is -3, so it is painted; at d = -10 it is 3, so it is not.
            return std::max(d, -(d + 7.0f));
        },
        Hex(0xFFFFFF, 0.18f));
}

void PaintStar(Canvas& c, Vec2 centre, float outer, Rgba fill, Rgba edge) {
    const std::vector<Vec2> star = StarPolygon(centre, outer, outer * 0.45f);
    // The edge is the same star grown by 4 pixels. It goes first, as the fill would otherwise be
    // hidden.
    c.Fill([star](float x, float y) { return PolygonDistance({x, y}, star) - 4.0f; }, edge);
    c.Fill([star](float x, float y) { return PolygonDistance({x, y}, star); }, fill);
}

Canvas LevelTile(int stars) {
    Canvas c(192, 192);
    PaintTile(c, Hex(0xFFF4DC), Hex(0xEBD6AA), Hex(0xB98F4E), Hex(0x3A2A14, 0.9f));
    // With no stars the slots are left out entirely. From 1 up all three are drawn and filled from
    // the left: for 2, the first two are gold and the last pale.
    if (stars > 0) {
        // three slots along the lower part, the middle one a little higher
        const Vec2 slots[3] = {{52, 128}, {96, 120}, {140, 128}};
        for (int k = 0; k < 3; ++k) {
            if (k < stars) {
                PaintStar(c, slots[k], 21.0f, Hex(0xFFC83D), Hex(0xA66A08));
            } else {
                PaintStar(c, slots[k], 21.0f, Hex(0xDCC79C), Hex(0xC2AA78));
            }
        }
    }
    return c;
}

Canvas LockedTile() {
    Canvas c(192, 192);
    PaintTile(c, Hex(0x6E8398), Hex(0x566A7E), Hex(0x33414F), Hex(0x0B1622, 0.9f));
    // the padlock, lower part of the tile (the number sits above it)
    const Rgba metal = Hex(0x2A3846), shine = Hex(0xC9D6E2);
    c.Fill(
        [](float x, float y) {
            // The absolute value turns the circle into a band 10 wide, between radii 12 and 22.
            const float ring = std::fabs(Circle({x, y}, {96, 120}, 17.0f)) - 5.0f;
            // Cuts the ring to an arch. The hard cut at 122 is hidden by the lock's body, which
            // starts at y = 118.
            return y > 122 ? 1e9f : ring;
        },
        metal);
    c.Fill([](float x, float y) { return RoundRect({x, y}, {96, 136}, {26, 18}, 6); }, metal);
    c.Fill(
        [](float x, float y) {
            // The keyhole: a round hole joined with a short slot below it.
            return std::min(Circle({x, y}, {96, 132}, 5.0f), RoundRect({x, y}, {96, 140}, {2.5f, 7}, 2.5f));
        },
        shine);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Faces the UI tints: buttons, the round button, the panel and the focus ring

Canvas ButtonFace() {
    Canvas c(200, 104);
    const float lip = 12.0f;
    // The face spans y 4 to 88 and the lip 16 to 100. With the 3 pixel rim everything lies between
    // 1 and 103, just inside the 104 rows, so lip, margin and rim depend on each other.
    const Vec2 half{96, (104 - lip) / 2 - 4};
    const Vec2 top{100, (104 - lip) / 2}, low{100, (104 - lip) / 2 + lip};
    c.Fill(
        [=](float x, float y) {
            return std::min(RoundRect({x, y}, top, half, 36), RoundRect({x, y}, low, half, 36)) - 3.0f;
        },
        Grey(0.10f, 0.85f));
    c.Fill([=](float x, float y) { return RoundRect({x, y}, low, half, 36); }, Grey(0.62f));
    c.Fill(
        [=](float x, float y) {
            return RoundRect({x, y}, top, half, 36);
        },
        [](float, float y) { return Mix(Grey(1.0f), Grey(0.86f), y / 92.0f); });
    // A light band 5 pixels wide inside the face's edge, made by the same intersection as the
    // tile's bevel.
    c.Fill(
        [=](float x, float y) {
            const float d = RoundRect({x, y}, top, half, 36);
            return std::max(d, -(d + 5.0f));
        },
        Grey(1.0f, 0.45f));
    return c;
}

Canvas RoundButtonFace() {
    Canvas c(128, 136);
    c.Fill(
        [](float x, float y) {
            return std::min(Circle({x, y}, {64, 60}, 58), Circle({x, y}, {64, 70}, 58)) - 3.0f;
        },
        Grey(0.10f, 0.85f));
    // The same circle 10 pixels lower; once the face covers it, a crescent remains as the lip.
    c.Fill([](float x, float y) { return Circle({x, y}, {64, 70}, 58); }, Grey(0.62f));
    c.Fill(
        [](float x, float y) {
            return Circle({x, y}, {64, 60}, 58);
        },
        [](float, float y) { return Mix(Grey(1.0f), Grey(0.84f), y / 118.0f); });
    return c;
}

Canvas PanelFace() {
    Canvas c(160, 160);
    // Size and corner radius are both 4 larger than the body's, which keeps the border equally
    // wide around the corners. It also lies under the whole body and shows through slightly, as
    // the body's alpha is 0.93.
    c.Fill([](float x, float y) { return RoundRect({x, y}, {80, 80}, {76, 76}, 38); }, Hex(0x8FE0F0, 0.85f));
    c.Fill(
        [](float x, float y) {
            return RoundRect({x, y}, {80, 80}, {72, 72}, 34);
        },
        [](float, float y) { return Mix(Hex(0x133A5C, 0.93f), Hex(0x0A2238, 0.93f), y / 160.0f); });
    return c;
}

Canvas FocusRing() {
    Canvas c(128, 128);
    c.Paint([](float x, float y) {
        // Zero on the ring itself, so the absolute values below treat inside and outside alike.
        const float d = RoundRect({x, y}, {64, 64}, {58, 58}, 36);
        const float glow = std::clamp(1.0f - std::fabs(d) / 9.0f, 0.0f, 1.0f);
        const float line = Coverage(std::fabs(d) - 2.5f);
        return Rgba{1, 1, 1, std::max(line, glow * glow * 0.6f)};
    });
    return c;
}

// ---------------------------------------------------------------------------------------------
// Icons: white on transparent, 96 x 96, tinted by the UI

Canvas StrokeIcon(const Strokes& s, float halfWidth) {
    Canvas c(96, 96);
    // Capturing by reference is fine here because Fill finishes before the function returns.
    c.Fill([&](float x, float y) { return s.CentreDistance({x, y}) - halfWidth; }, Grey(1.0f));
    return c;
}

Canvas IconStar() {
    Canvas c(96, 96);
    // The centre is 4 below the middle because a star reaches further up than down: 42 up to y =
    // 10, about 34 down to y = 86, which leaves equal margins.
    const std::vector<Vec2> star = StarPolygon({48, 52}, 42, 19);
    c.Fill([star](float x, float y) { return PolygonDistance({x, y}, star) - 2.0f; }, Grey(1.0f));
    return c;
}

Canvas IconGames() {
    Canvas c(96, 96);
    for (Vec2 at : {Vec2{30, 30}, Vec2{66, 30}, Vec2{30, 66}, Vec2{66, 66}})
        c.Fill([at](float x, float y) { return RoundRect({x, y}, at, {15, 15}, 5); }, Grey(1.0f));
    return c;
}

Canvas IconTrophy() {
    Canvas c(96, 96);
    const Rgba white = Grey(1.0f);
    // cup, handles, stem and base
    c.Fill(
        [](float x, float y) {
            // The lower half of a circle. The intersection with y > 14 on the next line closes it
            // with a flat top.
            const float bowl = y < 14 ? 1e9f : Circle({x, y}, {48, 14}, 30);
            return std::max(bowl, 14.0f - y);
        },
        white);
    c.Fill(
        [](float x, float y) {
            // A ring 8 wide for the left handle. Adding 1e9 removes the part right of x = 22,
            // where it would run into the cup.
            return std::min(std::fabs(Circle({x, y}, {18, 30}, 12)) - 4, 1e9f) + (x > 22 ? 1e9f : 0);
        },
        white);
    c.Fill(
        [](float x, float y) {
            // The mirror image about x = 48: 18 becomes 78 and 22 becomes 74.
            return std::min(std::fabs(Circle({x, y}, {78, 30}, 12)) - 4, 1e9f) + (x < 74 ? 1e9f : 0);
        },
        white);
    // The stem starts at y = 44, where the cup ends, and stops at 72, where the base begins.
    // Moving one part opens a gap.
    c.Fill([](float x, float y) { return RoundRect({x, y}, {48, 58}, {6, 14}, 2); }, white);
    c.Fill([](float x, float y) { return RoundRect({x, y}, {48, 80}, {24, 8}, 3); }, white);
    return c;
}

Canvas IconPeople() {
    Canvas c(96, 96);
    const Rgba white = Grey(1.0f), dim = Grey(1.0f, 0.75f);
    // The person behind is painted first at lower alpha, so the one in front covers the overlap.
    c.Fill([](float x, float y) { return Circle({x, y}, {66, 30}, 12); }, dim);
    c.Fill(
        [](float x, float y) {
            // The shoulders are a circle cut flat at y = 58 above and y = 80 below.
            return std::max(Circle({x, y}, {66, 78}, 24), 78.0f - y - 20.0f) + (y > 80 ? 1e9f : 0);
        },
        dim);
    c.Fill([](float x, float y) { return Circle({x, y}, {38, 34}, 15); }, white);
    c.Fill([](float x, float y) { return Circle({x, y}, {38, 88}, 30) + (y > 86 ? 1e9f : 0); }, white);
    return c;
}

Canvas IconShare() {
    Canvas c(96, 96);
    const Strokes lines{{{{26, 48}, {68, 24}}, {{26, 48}, {68, 72}}}};
    c.Fill([&](float x, float y) { return lines.CentreDistance({x, y}) - 4.5f; }, Grey(1.0f));
    for (Vec2 at : {Vec2{26, 48}, Vec2{68, 24}, Vec2{68, 72}})
        c.Fill([at](float x, float y) { return Circle({x, y}, at, 13); }, Grey(1.0f));
    return c;
}

Canvas IconBack() {
    return StrokeIcon(Strokes{{{{44, 22}, {20, 48}, {44, 74}}, {{22, 48}, {76, 48}}}}, 7.0f);
}
Canvas IconArrow() {
    return StrokeIcon(Strokes{{{{36, 18}, {66, 48}, {36, 78}}}}, 9.0f);
}

Canvas IconSpeaker(bool on) {
    Canvas c(96, 96);
    const std::vector<Vec2> cone{{14, 36}, {30, 36}, {50, 18}, {50, 78}, {30, 60}, {14, 60}};
    c.Fill([cone](float x, float y) { return PolygonDistance({x, y}, cone) - 2.0f; }, Grey(1.0f));
    if (on) {
        // Both arcs share the centre (50,48) on the cone's open side and span 45 degrees up and
        // down from pointing right.
        const Strokes waves{{Arc({50, 48}, 16, 16, -45, 45, 12), Arc({50, 48}, 30, 30, -45, 45, 16)}};
        c.Fill([&](float x, float y) { return waves.CentreDistance({x, y}) - 4.5f; }, Grey(1.0f));
    } else {
        const Strokes cross{{{{62, 36}, {84, 60}}, {{84, 36}, {62, 60}}}};
        c.Fill([&](float x, float y) { return cross.CentreDistance({x, y}) - 5.0f; }, Grey(1.0f));
    }
    return c;
}

Canvas IconMusic(bool on) {
    Canvas c(96, 96);
    // One polyline forms the left stem, the beam and the right stem.
    const Strokes stems{{{{36, 70}, {36, 22}, {74, 14}, {74, 62}}}};
    const Strokes slash{{{{14, 14}, {84, 84}}}};
    // When off, everything within 9 pixels of the slash's centre line is removed from the note.
    // The slash itself is 5 to each side, so 4 clear pixels remain along it.
    auto note = [&](float x, float y) {
        const float d = std::min(stems.CentreDistance({x, y}) - 4.0f,
                                 std::min(Circle({x, y}, {27, 72}, 11), Circle({x, y}, {65, 64}, 11)));
        // off: a gap around the slash keeps it readable over the note
        return on ? d : std::max(d, 9.0f - slash.CentreDistance({x, y}));
    };
    c.Fill(note, Grey(1.0f));
    if (!on) c.Fill([&](float x, float y) { return slash.CentreDistance({x, y}) - 5.0f; }, Grey(1.0f));
    return c;
}

Canvas IconGlobe() {
    Canvas c(96, 96);
    // The outline, a narrow ellipse as a meridian, the two axes, and two flat arcs. The angles of
    // the arcs bend the upper one down and the lower one up, towards the equator.
    const Strokes globe{{Arc({48, 48}, 36, 36, 0, 360, 48),
                         Arc({48, 48}, 15, 36, 0, 360, 40),
                         {{48, 12}, {48, 84}},
                         {{12, 48}, {84, 48}},
                         Arc({48, 12}, 32, 12, 45, 135, 12),
                         Arc({48, 84}, 32, 12, -45, -135, 12)}};
    c.Fill([&](float x, float y) { return globe.CentreDistance({x, y}) - 3.5f; }, Grey(1.0f));
    return c;
}

Canvas IconDoor() {
    Canvas c(96, 96);
    // The frame is left open on the right between y = 24 and 72, and the arrow passes through that
    // opening.
    const Strokes frame{{{{56, 24}, {56, 14}, {18, 14}, {18, 82}, {56, 82}, {56, 72}},
                         {{40, 48}, {84, 48}},
                         {{70, 34}, {84, 48}, {70, 62}}}};
    c.Fill([&](float x, float y) { return frame.CentreDistance({x, y}) - 5.0f; }, Grey(1.0f));
    return c;
}

Canvas IconShield() {
    Canvas c(96, 96);
    const std::vector<Vec2> shield{{48, 10}, {80, 22}, {78, 50}, {66, 72},
                                   {48, 86}, {30, 72}, {18, 50}, {16, 22}};
    c.Fill(
        [shield](float x, float y) {
            // The absolute value keeps a band 9 wide along the polygon's edge, leaving the inside
            // empty for the tick.
            return std::fabs(PolygonDistance({x, y}, shield) + 0.0f) - 4.5f;
        },
        Grey(1.0f));
    const Strokes tick{{{{32, 48}, {44, 60}, {64, 36}}}};
    c.Fill([&](float x, float y) { return tick.CentreDistance({x, y}) - 5.0f; }, Grey(1.0f));
    return c;
}

Canvas IconPage() {
    Canvas c(96, 96);
    // Polylines do not close themselves, so the outline repeats its first point.
    const Strokes page{{{{22, 12}, {58, 12}, {74, 28}, {74, 84}, {22, 84}, {22, 12}},
                        {{34, 40}, {62, 40}},
                        {{34, 54}, {62, 54}},
                        {{34, 68}, {54, 68}}}};
    c.Fill([&](float x, float y) { return page.CentreDistance({x, y}) - 4.0f; }, Grey(1.0f));
    return c;
}

// A clipboard: a board with its clip at the top and two lines of text on it (Paste Code).
Canvas IconPaste() {
    Canvas c(96, 96);
    const Strokes board{{{{34, 18}, {20, 18}, {20, 86}, {76, 86}, {76, 18}, {62, 18}},
                         {{36, 10}, {60, 10}, {60, 26}, {36, 26}, {36, 10}},
                         {{32, 48}, {64, 48}},
                         {{32, 64}, {56, 64}}}};
    c.Fill([&](float x, float y) { return board.CentreDistance({x, y}) - 4.0f; }, Grey(1.0f));
    return c;
}

Canvas IconCheck() {
    return StrokeIcon(Strokes{{{{18, 50}, {40, 72}, {80, 26}}}}, 8.0f);
}

Canvas IconPlay() {
    Canvas c(96, 96);
    const std::vector<Vec2> triangle{{30, 16}, {82, 48}, {30, 80}};
    // Growing the triangle by 5 pixels rounds its corners, as distance around a corner runs in
    // circles.
    c.Fill([triangle](float x, float y) { return PolygonDistance({x, y}, triangle) - 5.0f; }, Grey(1.0f));
    return c;
}

Canvas IconGear() {
    Canvas c(96, 96);
    c.Fill(
        [](float x, float y) {
            const float angle = std::atan2(y - 48, x - 48);
            // The cosine peaks 8 times per turn, giving 8 teeth. Multiplying by 3 and clamping
            // flattens the peaks and valleys, so teeth are blocks rather than waves.
            const float teeth = std::clamp(std::cos(angle * 8.0f) * 3.0f, -1.0f, 1.0f);
            // The radius swings between 24 in the gaps and 38 on the teeth. On the tooth sides
            // this is only roughly a distance.
            const float outer = Circle({x, y}, {48, 48}, 31.0f + 7.0f * teeth);
            // The negated circle cuts a hole of radius 13 out of the middle.
            return std::max(outer, -Circle({x, y}, {48, 48}, 13));
        },
        Grey(1.0f));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_menu_art OUTPUT_DIR\n");
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "Sprites";
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "gen_menu_art: cannot create %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    bool ok = true;
    auto png = [&](const std::string& name, const Canvas& canvas) {
        if (!canvas.WritePng(out / (name + ".png"))) {
            std::fprintf(stderr, "gen_menu_art: cannot write %s\n", (out / (name + ".png")).string().c_str());
            ok = false;
        }
    };
    png("title-eng", TitleEnglish());
    png("title-chi", TitleChinese());
    for (int stars = 0; stars <= 3; ++stars) png("SelectButton-" + std::to_string(stars), LevelTile(stars));
    png("level-locked", LockedTile());
    png("menu-button", ButtonFace());
    png("round-button", RoundButtonFace());
    png("menu-panel", PanelFace());
    png("focus-ring", FocusRing());
    png("icon-star", IconStar());
    png("icon-games", IconGames());
    png("icon-trophy", IconTrophy());
    png("icon-people", IconPeople());
    png("icon-share", IconShare());
    png("icon-back", IconBack());
    png("icon-arrow", IconArrow());
    png("icon-sound-on", IconSpeaker(true));
    png("icon-sound-off", IconSpeaker(false));
    png("icon-music-on", IconMusic(true));
    png("icon-music-off", IconMusic(false));
    png("icon-globe", IconGlobe());
    png("icon-door", IconDoor());
    png("icon-shield", IconShield());
    png("icon-page", IconPage());
    png("icon-check", IconCheck());
    png("icon-paste", IconPaste());
    png("icon-play", IconPlay());
    png("icon-gear", IconGear());
    return ok ? 0 : 1;
}
