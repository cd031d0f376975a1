// Build-time generator of the promotion pictures: for every game of the promotion table
// (promotion/PromotionSettings.h) an icon "<key>" and a large picture "PromoteImage/<picture>", written
// as PNG with stb_image_write under <output>/Sprites. Each game gets its own colours and emblem
// from its row and key and its own motif (an anchor, a balloon, a honeycomb, ...), so the same bytes
// come out on every build. Reads no input files and no fonts; draws no text.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "promotion/PromotionSettings.h"

namespace {

namespace fs = std::filesystem;
// Kept as float so that the distance arithmetic below stays in single precision and the radius
// formulas need no casts.
constexpr float kPi = 3.14159265358979f;
// Square icon side in pixels. DrawIcon derives its layout from this one number apart from a few
// fixed pixel widths (the 2 pixel margin, the ring and the rim), so those keep their thickness if
// the size changes.
constexpr int kIconSize = 96;
// Width and height give 384:216, which is 16:9. DrawPicture places its parts as fractions of the
// two, while the corner radius, ray width and sparkle sizes are plain pixels.
constexpr int kPictureWidth = 384;
constexpr int kPictureHeight = 216;

// One row of the promotion table, cut down to the two columns needed here. Both fields are views,
// so the text behind them has to outlive the row; the stringised key is a literal and does.
struct Game {
    std::string_view key;
    std::string_view picture;
};

// The table macro calls the helper macro once per row; #key turns the bare identifier into text,
// and the trailing "..." swallows the columns that are not wanted. The order of rows matters,
// because LookOf derives colours from a row's position.
constexpr Game kGames[] = {
#define TUMBRIX_PROMO_ART_GAME(key, picture, ...) {#key, picture},
    TUMBRIX_PROMOTED_GAMES(TUMBRIX_PROMO_ART_GAME)
#undef TUMBRIX_PROMO_ART_GAME
};

// Channels run from 0 to 1. Values outside that range are tolerated until Canvas::Write, which
// clamps them on the way to bytes.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Linear blend from p (t = 0) to q (t = 1). The clamp lets gradients pass a raw ratio such as y /
// h without overshooting either colour.
Rgb Mix(Rgb p, Rgb q, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t};
}

// Hue in turns, saturation and value 0..1.
Rgb Hsv(float h, float s, float v) {
    // Keeps the fractional part, so callers may pass a hue beyond one turn: 1.366 becomes 0.366,
    // and negative hues wrap upwards.
    h = h - std::floor(h);
    // Offsets for red, green and blue on the six-part colour wheel. For h = 0, s = 1, v = 1 they
    // give n = 5, 3 and 1; min(n, 4 - n) is then -1, 1 and 1, clamped to 0, 1 and 1, so the result
    // is (1, 0, 0), pure red.
    const float k[3] = {5.0f, 3.0f, 1.0f};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        const float n = std::fmod(k[i] + h * 6.0f, 6.0f);
        out[i] = v - v * s * std::clamp(std::min(n, 4.0f - n), 0.0f, 1.0f);
    }
    return {out[0], out[1], out[2]};
}

// FNV-1a of the key: the seed of a game's colours and details.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // Reading the bytes as unsigned char keeps the hash the same whether plain char is signed or
    // not. The multiplication wraps modulo 2^32, which is well defined for unsigned numbers and is
    // part of the algorithm.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// A small deterministic sequence per game for the scattered details.
struct Sequence {
    // The whole state of the sequence. Equal seeds give equal draws, and the results depend on how
    // many draws came before, so adding a draw in the middle of a picture shifts what follows it.
    std::uint32_t state;
    float Next() {
        // A linear congruential step that relies on 32-bit wrap-around. Its low bits are the
        // weakest, so the lowest eight are dropped; the remaining 24 bits fit a float exactly and
        // the result lies in 0 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// Straight-alpha canvas painted over with coverage (signed distances in pixels, negative inside).
class Canvas {
public:
    // Starts fully transparent and black. The size of a_ is read from rgb_, so rgb_ has to be
    // declared before a_, since members are built in declaration order.
    Canvas(int width, int height)
        : width_(width), height_(height), rgb_(std::size_t(width) * height), a_(rgb_.size(), 0.0f) {}

    // Lays one shape over what is already there, so the order of calls is the order of layers. The
    // distance function runs for each pixel of the canvas, however small the shape, while the
    // colour function runs just where something is covered.
    void Paint(const std::function<float(float, float)>& distance,
               const std::function<Rgb(float, float)>& colour, float opacity = 1.0f) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                // Sampling at the pixel's centre keeps shapes symmetric: on the 96 pixel icon,
                // columns 47 and 48 lie at 47.5 and 48.5, equally far from the middle at 48.
                const float px = x + 0.5f, py = y + 0.5f;
                // Turns distance into a soft edge one pixel wide: -0.5 or less covers fully, 0
                // covers half, 0.5 or more covers nothing. This is why shapes should return
                // distances in pixels; a scaled one gives a harder or a blurrier edge.
                const float cover = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f) * opacity;
                if (cover <= 0.0f) continue;
                const std::size_t i = std::size_t(y) * width_ + x;
                const Rgb c = colour(px, py);
                // The usual "over" rule. Half coverage on a pixel of opacity 0.5 gives 0.5 + 0.5 *
                // 0.5 = 0.75, and the new colour's share below is 0.5 / 0.75, two thirds.
                const float a = cover + a_[i] * (1.0f - cover);
                // Straight alpha: blend the colours by their share of the new opacity.
                const float share = a > 0.0f ? cover / a : 0.0f;
                // On an empty pixel the share is 1, so the black the canvas started with does not
                // darken soft edges.
                rgb_[i] = Mix(rgb_[i], c, share);
                a_[i] = a;
            }
        }
    }
    // One-colour form: wraps the colour in a function that ignores the position and hands over to
    // the general Paint.
    void Paint(const std::function<float(float, float)>& distance, Rgb colour, float opacity = 1.0f) {
        Paint(
            distance, [colour](float, float) { return colour; }, opacity);
    }

    // Converts to 8-bit RGBA and writes the PNG; false means the writer reported a failure. PNG
    // stores colour not multiplied by alpha, which is how the canvas keeps it, so no conversion is
    // needed.
    bool Write(const fs::path& path) const {
        std::vector<std::uint8_t> bytes(rgb_.size() * 4);
        auto byte = [](float v) {
            // Clamping first keeps the rounded value within 0..255; without it a value outside the
            // range would wrap in the narrowing cast.
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        for (std::size_t i = 0; i < rgb_.size(); ++i) {
            bytes[i * 4 + 0] = byte(rgb_[i].r);
            bytes[i * 4 + 1] = byte(rgb_[i].g);
            bytes[i * 4 + 2] = byte(rgb_[i].b);
            bytes[i * 4 + 3] = byte(a_[i]);
        }
        return stbi_write_png(path.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
    }

private:
    // Pixels are stored row by row at index y * width_ + x, colour and opacity in two arrays of
    // the same length.
    int width_, height_;
    std::vector<Rgb> rgb_;
    std::vector<float> a_;
};

// Exact signed distance to a disc: negative inside, zero on the outline. Wrapped as
// abs(Circle(...)) - w it becomes a ring of half-width w.
float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Half sizes hw and hh include the rounding, so r must not exceed the smaller of them. The first
// term measures from the corner's arc outside, the min term gives the depth inside. At the middle
// of the right edge qx = r, so the sum is r + 0 - r = 0.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A regular polygon or star of `points` tips around (cx, cy); inner == outer gives a polygon.
float Star(float x, float y, float cx, float cy, float outer, float inner, int points, float turn) {
    // Works on the angle round the centre: it folds the point into one sector, finds the outline's
    // radius there and compares it with the point's own radius. One tip lies at the angle `turn`;
    // as y grows downwards, -kPi / 2 puts it at the top.
    const float dx = x - cx, dy = y - cy;
    const float angle = std::atan2(dy, dx) - turn;
    const float sector = 2.0f * kPi / points;
    float a = std::fmod(angle, sector);
    // fmod keeps the sign of its first argument, so negative angles have to be shifted into
    // 0..sector before the fold.
    if (a < 0) a += sector;
    a = std::abs(a - sector * 0.5f) / (sector * 0.5f);  // 0 between tips, 1 at a tip
    const float edge = inner + (outer - inner) * a;
    // The gap is measured along the radius, which is longer than the true distance where the
    // outline runs at a slant; the factor 0.8 tempers that so the painted edge does not become too
    // hard.
    return (std::hypot(dx, dy) - edge) * 0.8f;
}

// The game's emblem, centred at (cx, cy) with radius r: one of eight shapes chosen by the key.
std::function<float(float, float)> Emblem(int kind, float cx, float cy, float r) {
    // The returned functions capture by value because they outlive this call. LookOf passes a row
    // number modulo 8, so neighbouring rows differ in shape.
    switch (kind % 8) {
        case 0:
            return [=](float x, float y) { return Circle(x, y, cx, cy, r); };
        case 1:
            // A ring whose middle radius is 0.78r and half-width 0.22r, so it spans 0.56r to
            // exactly r.
            return [=](float x, float y) { return std::abs(Circle(x, y, cx, cy, r * 0.78f)) - r * 0.22f; };
        case 2:
            // A square on its corner: |dx| + |dy| grows by the square root of 2 per pixel across
            // an edge, and 0.7071 scales it back to pixels.
            return [=](float x, float y) { return (std::abs(x - cx) + std::abs(y - cy) - r) * 0.7071f; };
        case 3:
            return [=](float x, float y) { return Star(x, y, cx, cy, r, r * 0.45f, 5, -kPi / 2); };
        case 4:
            return [=](float x, float y) { return Star(x, y, cx, cy, r, r, 3, -kPi / 2); };
        case 5:
            return [=](float x, float y) {
                // The smallest of several distances is their union, here three separate discs.
                return std::min({Circle(x, y, cx - r * 0.62f, cy + r * 0.3f, r * 0.36f),
                                 Circle(x, y, cx + r * 0.62f, cy + r * 0.3f, r * 0.36f),
                                 Circle(x, y, cx, cy - r * 0.45f, r * 0.36f)});
            };
        case 6:
            return [=](float x, float y) {
                return std::min(RoundedBox(x, y, cx, cy, r, r * 0.28f, r * 0.12f),
                                RoundedBox(x, y, cx, cy, r * 0.28f, r, r * 0.12f));
            };
        default:
            return [=](float x, float y) {
                // From one end to the other the sine's argument runs over 3 pi, one and a half
                // waves. The max below cuts the band off at distance r on either side.
                const float wave = std::sin((x - cx) / r * kPi * 1.5f) * r * 0.25f;
                return std::max(std::abs(y - cy - wave) - r * 0.22f, std::abs(x - cx) - r);
            };
    }
}

// ---------------------------------------------------------------------------------------------
// Shapes for the motifs (signed distances in pixels, negative inside).

using Shape = std::function<float(float, float)>;

// A line with round ends and half-width r. t is the nearest point's place along the line, clamped
// to 0..1 so that points beyond an end measure to that end. The 1e-6 floor avoids dividing by zero
// when both ends coincide, which then gives a disc.
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
}

// Zero exactly on the outline but an approximation elsewhere, exact when a equals b. With a = 10
// and b = 5, a point 2 pixels past the long end yields 0.2 * 5 = 1, so the edge is softer there.
// Both half axes must be above zero.
float Ellipse(float x, float y, float cx, float cy, float a, float b) {
    return (std::hypot((x - cx) / a, (y - cy) / b) - 1.0f) * std::min(a, b);
}

// A box of half sizes (hw, hh) with rounded corners, turned by `turn` radians about its middle.
float TurnedBox(float x, float y, float cx, float cy, float hw, float hh, float r, float turn) {
    // Rotates the point into the box's own frame instead of rotating the box. With y growing
    // downwards a positive turn looks clockwise on the picture.
    const float c = std::cos(turn), s = std::sin(turn);
    const float lx = (x - cx) * c + (y - cy) * s, ly = -(x - cx) * s + (y - cy) * c;
    return RoundedBox(lx, ly, 0.0f, 0.0f, hw, hh, r);
}

// A convex polygon given by its corners in order (either turn): the largest distance past its edges.
float Polygon(float x, float y, std::initializer_list<std::pair<float, float>> corners) {
    // Corners are copied for indexing, and this happens for each pixel tested. A shape with a dent
    // needs splitting into convex parts, because the result is the overlap of the half-planes
    // behind the edges.
    const std::vector<std::pair<float, float>> p(corners);
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        // Twice the signed area. Its sign tells which way the corners run, and the normals are
        // flipped accordingly, so mirrored triangles can be listed in mirrored order.
        area += a.first * b.second - b.first * a.second;
    }
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    float d = -1e9f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        const float ex = b.first - a.first, ey = b.second - a.second;
        // The floor keeps a repeated corner from dividing by zero; such an edge gets a zero normal
        // and contributes a distance of 0.
        const float len = std::max(std::hypot(ex, ey), 1e-6f);
        // Outward normal of edge a-b.
        const float nx = sign * ey / len, ny = -sign * ex / len;
        d = std::max(d, (x - a.first) * nx + (y - a.second) * ny);
    }
    return d;
}

// A hexagon with corners left and right, r from the middle to a corner.
float Hexagon(float x, float y, float cx, float cy, float r) {
    // Folds the point into one quarter, so two edges suffice: the flat top at height 0.866r and
    // one slanted edge. At the corner (r, 0) the slanted term is 0.866r - 0.866r = 0.
    const float qx = std::abs(x - cx), qy = std::abs(y - cy);
    const float k = 0.8660254f;  // cos 30
    return std::max(qy - r * k, qx * k + qy * 0.5f - r * k);
}

// What a motif paints with: the light parts, the game's dark colour and its accent.
struct Ink {
    // light and accent carry the shapes, dark the details drawn over them. InkOf fills this from a
    // game's Look, so motifs name roles and not colours.
    Rgb light, dark, accent;
};

// Paints the game's own motif into the box of radius r round (cx, cy) (y grows downwards).
using Motif = void (*)(Canvas&, float cx, float cy, float r, const Ink& ink);

// Gives the motifs one signature. X, Y and R are the box's centre and radius, c the canvas; sizes
// are written as fractions of R so that a motif works on the icon, as the hero and on the shelf.
#define M(name) void name(Canvas& c, float X, float Y, float R, const Ink& ink)
// `dist` becomes the body of a painter, with x and y as the pixel being tested, and is evaluated
// later per pixel; `colour` is evaluated once, outside it. A comma in an argument must sit inside
// round brackets, since braces alone do not shield it from the preprocessor.
#define P(dist, colour) c.Paint([=](float x, float y) { return dist; }, colour)
// As P, with an opacity for glows and beams that should let the layers below show through.
#define PA(dist, colour, alpha) c.Paint([=](float x, float y) { return dist; }, colour, alpha)

M(AnchorDrop) {
    // The ring of the anchor: radius 0.16R with half-width 0.07R, so it spans 0.09R to 0.23R.
    P(std::abs(Circle(x, y, X, Y - R * 0.62f, R * 0.16f)) - R * 0.07f, ink.light);
    P(Segment(x, y, X, Y - R * 0.45f, X, Y + R * 0.75f, R * 0.09f), ink.light);
    P(Segment(x, y, X - R * 0.38f, Y - R * 0.22f, X + R * 0.38f, Y - R * 0.22f, R * 0.08f), ink.light);
    // Taking the larger of two distances keeps their overlap. The second term is negative below Y
    // + 0.2R, which leaves the lower arc of the circle as the anchor's arms.
    P(std::max(std::abs(Circle(x, y, X, Y + R * 0.12f, R * 0.66f)) - R * 0.08f, Y + R * 0.2f - y), ink.light);
    P(Polygon(x, y,
              {{X - R * 0.82f, Y + R * 0.1f}, {X - R * 0.5f, Y + R * 0.25f}, {X - R * 0.8f, Y + R * 0.42f}}),
      ink.light);
    P(Polygon(x, y,
              {{X + R * 0.82f, Y + R * 0.1f}, {X + R * 0.5f, Y + R * 0.25f}, {X + R * 0.8f, Y + R * 0.42f}}),
      ink.light);
}
M(BalloonDrift) {
    P(Ellipse(x, y, X, Y - R * 0.22f, R * 0.62f, R * 0.7f), ink.light);
    P(std::max(Ellipse(x, y, X, Y - R * 0.22f, R * 0.22f, R * 0.7f),
               -Ellipse(x, y, X, Y - R * 0.22f, R * 0.62f, R * 0.7f) - 1e3f),
      ink.accent);
    P(Segment(x, y, X - R * 0.42f, Y + R * 0.3f, X - R * 0.16f, Y + R * 0.66f, R * 0.03f), ink.light);
    P(Segment(x, y, X + R * 0.42f, Y + R * 0.3f, X + R * 0.16f, Y + R * 0.66f, R * 0.03f), ink.light);
    P(RoundedBox(x, y, X, Y + R * 0.76f, R * 0.2f, R * 0.13f, R * 0.04f), ink.light);
}
M(BeeKeeperTiles) {
    // Neighbours in a column stand 0.72 * 0.95 = 0.684R apart and a cell is 2 * 0.866 * 0.36 =
    // 0.624R high, so a gap of about 0.06R stays between them. Raising h closes it.
    const float h = R * 0.36f;
    for (auto [dx, dy] : {std::pair{-0.62f, -0.36f},
                          {0.0f, -0.72f},
                          {0.62f, -0.36f},
                          {0.0f, 0.0f},
                          {-0.62f, 0.36f},
                          {0.62f, 0.36f},
                          {0.0f, 0.72f}}) {
        // The painter uses these plain locals; dx and dy appear in the colour argument alone,
        // which is evaluated outside the lambda and so needs no capture of a structured binding.
        const float px = X + dx * R * 0.95f, py = Y + dy * R * 0.95f;
        P(Hexagon(x, y, px, py, h), (dx == 0.0f && dy == 0.0f) ? ink.accent : ink.light);
    }
}
M(BrickHarbor) {
    for (int row = 0; row < 4; ++row) {
        // Rows are laid from the bottom up, from Y + 0.6R to Y - 0.6R.
        const float y0 = Y + R * (0.6f - 0.4f * row);
        const float shift = (row % 2) * R * 0.3f;
        for (int col = -2; col <= 2; ++col) {
            const float x0 = X + col * R * 0.6f + shift - R * 0.15f;
            // Drops bricks that would stick out. In an even row the centres are -1.35, -0.75,
            // -0.15, 0.45 and 1.05 R, of which the middle three stay; an odd row, shifted by 0.3R,
            // keeps -0.45, 0.15 and 0.75.
            if (std::abs(x0 - X) > R * 0.95f) continue;
            P(RoundedBox(x, y, x0, y0, R * 0.27f, R * 0.16f, R * 0.05f),
              row == 1 && col == 0 ? ink.accent : ink.light);
        }
    }
}
M(CandleMaze) {
    P(RoundedBox(x, y, X, Y + R * 0.32f, R * 0.26f, R * 0.52f, R * 0.06f), ink.light);
    P(Segment(x, y, X, Y - R * 0.2f, X, Y - R * 0.34f, R * 0.03f), ink.dark);
    // The flame is a disc joined with a triangle, painted in one go so that no seam shows between
    // them.
    P(std::min(Circle(x, y, X, Y - R * 0.52f, R * 0.16f),
               Polygon(x, y,
                       {{X - R * 0.15f, Y - R * 0.56f}, {X, Y - R * 0.95f}, {X + R * 0.15f, Y - R * 0.56f}})),
      ink.accent);
}
M(CloudFerry) {
    P(std::min({Circle(x, y, X - R * 0.4f, Y, R * 0.34f),
                Circle(x, y, X + R * 0.05f, Y - R * 0.22f, R * 0.46f),
                Circle(x, y, X + R * 0.5f, Y + R * 0.02f, R * 0.32f),
                RoundedBox(x, y, X + R * 0.05f, Y + R * 0.16f, R * 0.72f, R * 0.18f, R * 0.17f)}),
      ink.light);
    P(Polygon(x, y,
              {{X - R * 0.5f, Y + R * 0.55f},
               {X + R * 0.5f, Y + R * 0.55f},
               {X + R * 0.32f, Y + R * 0.78f},
               {X - R * 0.32f, Y + R * 0.78f}}),
      ink.accent);
}
M(CoinTumble) {
    for (int i = 0; i < 3; ++i) {
        // Centres are 0.42R apart and the coins 0.4R in radius, so they overlap, and painting from
        // left to right puts the right-hand one on top.
        const float px = X + (i - 1) * R * 0.42f, py = Y + (i == 1 ? -R * 0.25f : R * 0.18f);
        P(Circle(x, y, px, py, R * 0.4f), ink.accent);
        P(std::abs(Circle(x, y, px, py, R * 0.28f)) - R * 0.04f, ink.light);
    }
}
M(CrystalLanes) {
    P(Polygon(x, y,
              {{X, Y - R * 0.9f},
               {X + R * 0.55f, Y - R * 0.3f},
               {X, Y + R * 0.9f},
               {X - R * 0.55f, Y - R * 0.3f}}),
      ink.light);
    // Covers the upper right facet of the gem painted just before, so it has to come second.
    P(Polygon(x, y, {{X, Y - R * 0.9f}, {X + R * 0.55f, Y - R * 0.3f}, {X, Y - R * 0.3f}}), ink.accent);
    P(Segment(x, y, X - R * 0.55f, Y - R * 0.3f, X + R * 0.55f, Y - R * 0.3f, R * 0.025f), ink.dark);
}
M(DiceGarden) {
    P(RoundedBox(x, y, X, Y, R * 0.72f, R * 0.72f, R * 0.2f), ink.light);
    // Plain copies, not structured bindings: clang 14 cannot capture those in the painters.
    for (const std::pair<float, float>& d :
         {std::pair{-0.38f, -0.38f}, {0.38f, -0.38f}, {0.0f, 0.0f}, {-0.38f, 0.38f}, {0.38f, 0.38f}}) {
        const float dx = d.first, dy = d.second;
        P(Circle(x, y, X + dx * R, Y + dy * R, R * 0.12f), ink.dark);
    }
}
M(DominoCanal) {
    for (int i = 0; i < 2; ++i) {
        // The two pieces lean by different angles; the groove below takes the same turn and centre
        // as its piece.
        const float px = X + (i ? R * 0.32f : -R * 0.32f), turn = i ? 0.25f : -0.1f;
        P(TurnedBox(x, y, px, Y, R * 0.28f, R * 0.62f, R * 0.08f, turn), ink.light);
        P(TurnedBox(x, y, px, Y, R * 0.2f, R * 0.02f, 0.0f, turn), ink.dark);
        const float cs = std::cos(turn), sn = std::sin(turn);
        for (float d : {-0.33f, 0.33f}) {
            // Turns the offset (0, d) by the piece's angle, matching the frame TurnedBox uses, so
            // the dots stay on the leaning piece's long axis.
            const float ox = -sn * d * R, oy = cs * d * R;
            P(Circle(x, y, px + ox, Y + oy, R * 0.08f), ink.dark);
        }
    }
}
M(EchoCaves) {
    P(Circle(x, y, X - R * 0.55f, Y + R * 0.2f, R * 0.14f), ink.accent);
    for (int i = 1; i <= 3; ++i) {
        // Radii 0.62R, 0.94R and 1.26R. Measured from a source 0.55R left of the middle, the
        // widest wave still ends at about 0.77R on the right.
        const float rr = R * (0.3f + 0.32f * i);
        // The second term is negative where the point lies further right of the source than 0.6
        // times its height above or below it, which cuts each ring down to an arc opening to the
        // right.
        P(std::max(std::abs(Circle(x, y, X - R * 0.55f, Y + R * 0.2f, rr)) - R * 0.06f,
                   -(x - (X - R * 0.55f)) + std::abs(y - (Y + R * 0.2f)) * 0.6f),
          ink.light);
    }
}
M(FerrisPuzzle) {
    P(std::abs(Circle(x, y, X, Y - R * 0.1f, R * 0.62f)) - R * 0.05f, ink.light);
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4.0f;
        // The rim point of spoke i; its cabin is drawn 0.1R straight below, so cabins hang down
        // wherever they are on the wheel.
        const float ex = X + std::cos(a) * R * 0.62f, ey = Y - R * 0.1f + std::sin(a) * R * 0.62f;
        P(Segment(x, y, X, Y - R * 0.1f, ex, ey, R * 0.025f), ink.light);
        P(Circle(x, y, ex, ey + R * 0.1f, R * 0.1f), i % 2 ? ink.accent : ink.light);
    }
    P(Polygon(x, y, {{X, Y - R * 0.1f}, {X + R * 0.4f, Y + R * 0.9f}, {X - R * 0.4f, Y + R * 0.9f}}),
      ink.dark);
}
M(FireflyNight) {
    // The larger of one distance and the negative of another subtracts the second shape: a disc
    // with an offset disc bitten out leaves a crescent.
    P(std::max(Circle(x, y, X + R * 0.25f, Y - R * 0.2f, R * 0.55f),
               -Circle(x, y, X + R * 0.5f, Y - R * 0.38f, R * 0.48f)),
      ink.light);
    for (const std::tuple<float, float, float>& d : {std::tuple{-0.6f, 0.35f, 0.12f},
                                                     {-0.2f, 0.65f, 0.09f},
                                                     {0.45f, 0.6f, 0.1f},
                                                     {-0.7f, -0.35f, 0.08f}}) {
        const float dx = std::get<0>(d), dy = std::get<1>(d), s = std::get<2>(d);
        // A faint disc 2.2 times as wide goes first and the solid dot on top, which reads as a
        // glow.
        PA(Circle(x, y, X + dx * R, Y + dy * R, R * s * 2.2f), ink.accent, 0.35f);
        P(Circle(x, y, X + dx * R, Y + dy * R, R * s), ink.accent);
    }
}
M(GlassLantern) {
    P(std::abs(Circle(x, y, X, Y - R * 0.72f, R * 0.18f)) - R * 0.05f, ink.light);
    P(RoundedBox(x, y, X, Y - R * 0.45f, R * 0.42f, R * 0.09f, R * 0.05f), ink.light);
    P(RoundedBox(x, y, X, Y + R * 0.12f, R * 0.36f, R * 0.5f, R * 0.12f), ink.accent);
    P(Segment(x, y, X, Y - R * 0.3f, X, Y + R * 0.55f, R * 0.04f), ink.light);
    P(Segment(x, y, X - R * 0.36f, Y + R * 0.12f, X + R * 0.36f, Y + R * 0.12f, R * 0.04f), ink.light);
    P(RoundedBox(x, y, X, Y + R * 0.7f, R * 0.42f, R * 0.09f, R * 0.05f), ink.light);
}
M(HexaOrchard) {
    P(Hexagon(x, y, X, Y, R * 0.9f), ink.light);
    P(RoundedBox(x, y, X, Y + R * 0.35f, R * 0.08f, R * 0.3f, R * 0.03f), ink.dark);
    // The crown is painted after the trunk and hides its upper end.
    P(std::min({Circle(x, y, X, Y - R * 0.2f, R * 0.32f), Circle(x, y, X - R * 0.26f, Y, R * 0.24f),
                Circle(x, y, X + R * 0.26f, Y, R * 0.24f)}),
      ink.accent);
    P(Circle(x, y, X - R * 0.1f, Y - R * 0.1f, R * 0.06f), ink.light);
    P(Circle(x, y, X + R * 0.16f, Y - R * 0.22f, R * 0.06f), ink.light);
}
M(HoneyMarble) {
    P(Circle(x, y, X - R * 0.1f, Y + R * 0.1f, R * 0.62f), ink.light);
    // Keeps the half of the ring to the left of the marble's middle at X - 0.1R, as a curved
    // highlight.
    P(std::max(std::abs(Circle(x, y, X - R * 0.1f, Y + R * 0.1f, R * 0.36f)) - R * 0.08f, x - X + R * 0.1f),
      ink.accent);
    P(std::min(
          Circle(x, y, X + R * 0.55f, Y - R * 0.45f, R * 0.2f),
          Polygon(
              x, y,
              {{X + R * 0.37f, Y - R * 0.5f}, {X + R * 0.55f, Y - R * 0.9f}, {X + R * 0.73f, Y - R * 0.5f}})),
      ink.accent);
}
M(IcebergSlide) {
    P(Polygon(x, y,
              {{X - R * 0.8f, Y + R * 0.3f},
               {X - R * 0.2f, Y - R * 0.75f},
               {X + R * 0.2f, Y - R * 0.4f},
               {X + R * 0.8f, Y + R * 0.3f}}),
      ink.light);
    P(Polygon(x, y, {{X - R * 0.2f, Y - R * 0.75f}, {X + R * 0.2f, Y - R * 0.4f}, {X, Y + R * 0.3f}}),
      ink.accent);
    P(std::abs(y - (Y + R * 0.45f) - std::sin((x - X) / R * 6.0f) * R * 0.06f) - R * 0.06f, ink.light);
}
M(JellyLighthouse) {
    // The beam goes first, so that the lamp house painted later covers its pointed start at Y -
    // 0.55R.
    PA(Polygon(x, y, {{X, Y - R * 0.55f}, {X + R * 0.95f, Y - R * 0.85f}, {X + R * 0.95f, Y - R * 0.25f}}),
       ink.accent, 0.6f);
    P(Polygon(x, y,
              {{X - R * 0.3f, Y + R * 0.85f},
               {X - R * 0.16f, Y - R * 0.4f},
               {X + R * 0.16f, Y - R * 0.4f},
               {X + R * 0.3f, Y + R * 0.85f}}),
      ink.light);
    P(RoundedBox(x, y, X, Y + R * 0.15f, R * 0.24f, R * 0.08f, 0.0f), ink.accent);
    P(RoundedBox(x, y, X, Y - R * 0.55f, R * 0.2f, R * 0.14f, R * 0.04f), ink.accent);
    P(Polygon(x, y, {{X - R * 0.24f, Y - R * 0.68f}, {X, Y - R * 0.92f}, {X + R * 0.24f, Y - R * 0.68f}}),
      ink.light);
}
M(KiteHarbor) {
    P(Polygon(x, y,
              {{X, Y - R * 0.9f},
               {X + R * 0.5f, Y - R * 0.25f},
               {X, Y + R * 0.35f},
               {X - R * 0.5f, Y - R * 0.25f}}),
      ink.light);
    // With the next line this tints two opposite quarters of the kite. The two triangles list
    // their corners in opposite directions, which Polygon accepts.
    P(Polygon(x, y, {{X, Y - R * 0.9f}, {X + R * 0.5f, Y - R * 0.25f}, {X, Y - R * 0.25f}}), ink.accent);
    P(Polygon(x, y, {{X, Y - R * 0.25f}, {X - R * 0.5f, Y - R * 0.25f}, {X, Y + R * 0.35f}}), ink.accent);
    for (int i = 0; i < 3; ++i) {
        // The tail's bows sit at 0.45R, 0.63R and 0.81R below the middle, swaying sideways with
        // the sine of t.
        const float t = 0.45f + 0.18f * i;
        P(TurnedBox(x, y, X + std::sin(t * 6.0f) * R * 0.15f, Y + t * R, R * 0.1f, R * 0.04f, R * 0.02f,
                    0.6f),
          ink.light);
    }
}
M(LanternRiver) {
    PA(Circle(x, y, X, Y - R * 0.15f, R * 0.7f), ink.accent, 0.3f);
    P(Polygon(x, y,
              {{X - R * 0.3f, Y - R * 0.5f},
               {X + R * 0.3f, Y - R * 0.5f},
               {X + R * 0.42f, Y + R * 0.2f},
               {X - R * 0.42f, Y + R * 0.2f}}),
      ink.accent);
    P(RoundedBox(x, y, X, Y - R * 0.5f, R * 0.36f, R * 0.05f, R * 0.03f), ink.light);
    // Two waves, the lower one narrower (half-widths 0.85R and 0.65R) and shifted in phase by i,
    // so they do not run parallel.
    for (int i = 0; i < 2; ++i)
        P(std::max(
              std::abs(y - (Y + R * (0.45f + 0.25f * i)) - std::sin((x - X) / R * 7.0f + i) * R * 0.05f) -
                  R * 0.045f,
              std::abs(x - X) - R * (0.85f - 0.2f * i)),
          ink.light);
}
M(MapleMosaic) {
    P(Star(x, y, X, Y - R * 0.08f, R * 0.85f, R * 0.42f, 7, -kPi / 2), ink.light);
    P(Segment(x, y, X, Y + R * 0.2f, X + R * 0.1f, Y + R * 0.9f, R * 0.06f), ink.light);
    P(Segment(x, y, X, Y - R * 0.6f, X, Y + R * 0.25f, R * 0.03f), ink.accent);
}
M(MarbleMill) {
    P(Star(x, y, X, Y, R * 0.85f, R * 0.66f, 10, 0.0f), ink.light);
    P(Circle(x, y, X, Y, R * 0.42f), ink.accent);
    P(Circle(x, y, X - R * 0.12f, Y - R * 0.12f, R * 0.12f), ink.light);
}
M(MoonPebble) {
    P(std::max(Circle(x, y, X - R * 0.1f, Y - R * 0.15f, R * 0.62f),
               -Circle(x, y, X + R * 0.18f, Y - R * 0.35f, R * 0.55f)),
      ink.light);
    P(Ellipse(x, y, X + R * 0.4f, Y + R * 0.55f, R * 0.4f, R * 0.24f), ink.accent);
    P(Ellipse(x, y, X - R * 0.45f, Y + R * 0.68f, R * 0.22f, R * 0.14f), ink.light);
}
M(NumberNest) {
    for (int i = 0; i < 3; ++i)
        P(Ellipse(x, y, X + (i - 1) * R * 0.34f, Y - R * (i == 1 ? 0.2f : 0.05f), R * 0.2f, R * 0.28f),
          i == 1 ? ink.accent : ink.light);
    // The part of a disc below Y + 0.08R forms the bowl. It is painted after the eggs and hides
    // the bottoms of the outer two.
    P(std::max(Circle(x, y, X, Y - R * 0.2f, R * 0.85f), Y + R * 0.08f - y), ink.dark);
    for (int i = 0; i < 3; ++i)
        P(Segment(x, y, X - R * 0.75f, Y + R * (0.2f + 0.18f * i), X + R * 0.75f, Y + R * (0.28f + 0.12f * i),
                  R * 0.035f),
          ink.light);
}
M(OrbitGarden) {
    P(Circle(x, y, X, Y, R * 0.4f), ink.light);
    // The orbit passes in front of the disc in the upper half and behind it in the lower one:
    // below Y the disc, slightly enlarged, is subtracted from the ring, while above Y the -1e3
    // switches that subtraction off.
    P(std::max(std::abs(Ellipse(x, y, X, Y, R * 0.9f, R * 0.28f)) - R * 0.05f,
               -(Circle(x, y, X, Y, R * 0.42f)) - 0.0f + (y < Y ? -1e3f : 0.0f)),
      ink.accent);
    P(Circle(x, y, X + R * 0.72f, Y - R * 0.55f, R * 0.13f), ink.accent);
    P(RoundedBox(x, y, X - R * 0.08f, Y - R * 0.38f, R * 0.03f, R * 0.14f, R * 0.02f), ink.dark);
    P(Ellipse(x, y, X + R * 0.02f, Y - R * 0.5f, R * 0.12f, R * 0.06f), ink.dark);
}
M(PaperFerry) {
    P(Polygon(x, y,
              {{X - R * 0.85f, Y + R * 0.2f},
               {X + R * 0.85f, Y + R * 0.2f},
               {X + R * 0.5f, Y + R * 0.6f},
               {X - R * 0.5f, Y + R * 0.6f}}),
      ink.light);
    P(Polygon(x, y,
              {{X - R * 0.05f, Y - R * 0.8f}, {X - R * 0.05f, Y + R * 0.12f}, {X - R * 0.6f, Y + R * 0.12f}}),
      ink.light);
    P(Polygon(
          x, y,
          {{X + R * 0.05f, Y - R * 0.55f}, {X + R * 0.05f, Y + R * 0.12f}, {X + R * 0.5f, Y + R * 0.12f}}),
      ink.accent);
    P(std::max(std::abs(y - (Y + R * 0.78f) - std::sin((x - X) / R * 7.0f) * R * 0.05f) - R * 0.045f,
               std::abs(x - X) - R * 0.9f),
      ink.light);
}
M(PebbleTower) {
    // Stones are painted from the bottom up, so each upper one overlaps the one it rests on.
    P(Ellipse(x, y, X, Y + R * 0.6f, R * 0.7f, R * 0.26f), ink.light);
    P(Ellipse(x, y, X + R * 0.05f, Y + R * 0.12f, R * 0.52f, R * 0.22f), ink.accent);
    P(Ellipse(x, y, X - R * 0.04f, Y - R * 0.3f, R * 0.36f, R * 0.18f), ink.light);
    P(Ellipse(x, y, X + R * 0.02f, Y - R * 0.64f, R * 0.22f, R * 0.14f), ink.accent);
}
M(QuillWords) {
    P(TurnedBox(x, y, X + R * 0.1f, Y - R * 0.15f, R * 0.22f, R * 0.72f, R * 0.2f, 0.6f), ink.light);
    // The shaft's direction, (1, -1.45), agrees with the long axis of the feather turned by 0.6
    // radians; changing one calls for changing the other.
    P(Segment(x, y, X - R * 0.55f, Y + R * 0.75f, X + R * 0.45f, Y - R * 0.7f, R * 0.035f), ink.dark);
    P(Segment(x, y, X - R * 0.8f, Y + R * 0.85f, X + R * 0.3f, Y + R * 0.85f, R * 0.04f), ink.accent);
}
M(RainbowPipes) {
    // The third band is mixed from accent and dark because Ink has too few bright colours for
    // three distinct arches.
    const Rgb bands[3] = {ink.accent, ink.light, Mix(ink.accent, ink.dark, 0.5f)};
    // Arches of radius 0.8R, 0.6R and 0.4R with half-width 0.09R leave 0.02R between them; the
    // second distance keeps the part above Y + 0.45R.
    for (int i = 0; i < 3; ++i)
        P(std::max(std::abs(Circle(x, y, X, Y + R * 0.45f, R * (0.8f - 0.2f * i))) - R * 0.09f,
                   y - (Y + R * 0.45f)),
          bands[i]);
    P(RoundedBox(x, y, X - R * 0.6f, Y + R * 0.6f, R * 0.2f, R * 0.16f, R * 0.04f), ink.light);
    P(RoundedBox(x, y, X + R * 0.6f, Y + R * 0.6f, R * 0.2f, R * 0.16f, R * 0.04f), ink.light);
}
M(SandClock) {
    P(RoundedBox(x, y, X, Y - R * 0.8f, R * 0.55f, R * 0.08f, R * 0.04f), ink.light);
    P(RoundedBox(x, y, X, Y + R * 0.8f, R * 0.55f, R * 0.08f, R * 0.04f), ink.light);
    P(Polygon(x, y, {{X - R * 0.42f, Y - R * 0.7f}, {X + R * 0.42f, Y - R * 0.7f}, {X, Y}}), ink.light);
    P(Polygon(x, y, {{X - R * 0.42f, Y + R * 0.7f}, {X + R * 0.42f, Y + R * 0.7f}, {X, Y}}), ink.light);
    P(Polygon(x, y, {{X - R * 0.25f, Y + R * 0.7f}, {X + R * 0.25f, Y + R * 0.7f}, {X, Y + R * 0.35f}}),
      ink.accent);
    // The sand left in the upper bulb. At its top edge, Y - 0.45R, the glass is 0.27R wide to
    // either side and the sand 0.2R, so a light border remains.
    P(Polygon(x, y, {{X - R * 0.2f, Y - R * 0.45f}, {X + R * 0.2f, Y - R * 0.45f}, {X, Y - R * 0.2f}}),
      ink.accent);
}
M(SnowLadder) {
    P(Segment(x, y, X - R * 0.35f, Y - R * 0.85f, X - R * 0.35f, Y + R * 0.85f, R * 0.07f), ink.light);
    P(Segment(x, y, X + R * 0.35f, Y - R * 0.85f, X + R * 0.35f, Y + R * 0.85f, R * 0.07f), ink.light);
    for (int i = 0; i < 4; ++i)
        P(Segment(x, y, X - R * 0.35f, Y + R * (-0.6f + 0.4f * i), X + R * 0.35f, Y + R * (-0.6f + 0.4f * i),
                  R * 0.05f),
          ink.light);
    for (const std::pair<float, float>& d :
         {std::pair{-0.75f, -0.5f}, {0.72f, -0.15f}, {-0.7f, 0.5f}, {0.78f, 0.62f}}) {
        const float dx = d.first, dy = d.second;
        P(Star(x, y, X + dx * R, Y + dy * R, R * 0.14f, R * 0.05f, 6, 0.0f), ink.accent);
    }
}
M(StarFolding) {
    P(Star(x, y, X, Y, R * 0.9f, R * 0.4f, 5, -kPi / 2), ink.light);
    // The same star cut at x = X and painted over the first, so the left half looks folded. The
    // star's numbers must match those above or the halves drift apart.
    P(std::max(Star(x, y, X, Y, R * 0.9f, R * 0.4f, 5, -kPi / 2), x - X), ink.accent);
}
M(Tumbrix) {
    // The block standing: two cells with a groove between them and the ring on its top.
    P(RoundedBox(x, y, X, Y + R * 0.05f, R * 0.42f, R * 0.82f, R * 0.12f), ink.accent);
    P(RoundedBox(x, y, X, Y + R * 0.05f, R * 0.44f, R * 0.035f, 0.0f), ink.dark);
    P(std::abs(Ellipse(x, y, X, Y - R * 0.45f, R * 0.24f, R * 0.24f)) - R * 0.05f, ink.dark);
    P(RoundedBox(x, y, X, Y + R * 0.88f, R * 0.8f, R * 0.07f, R * 0.04f), ink.light);
}
M(VelvetPaths) {
    // The path's middle line is x = X + sin((y - Y) / R * 3.2) * 0.45R, held between Y - 0.9R and
    // Y + 0.9R.
    P(std::max(std::abs(x - X - std::sin((y - Y) / R * 3.2f) * R * 0.45f) - R * 0.14f,
               std::abs(y - Y) - R * 0.9f),
      ink.light);
    // Repeats the path's formula at its upper end, (y - Y) / R = -0.9, so the marker sits on the
    // line; the star below does so for +0.9. Change the 3.2 or 0.45 in the three places together.
    P(Circle(x, y, X + std::sin(-0.9f * 3.2f) * R * 0.45f, Y - R * 0.9f, R * 0.16f), ink.accent);
    P(Star(x, y, X + std::sin(0.9f * 3.2f) * R * 0.45f, Y + R * 0.9f, R * 0.22f, R * 0.1f, 5, -kPi / 2),
      ink.accent);
}
M(WindmillRun) {
    P(Polygon(x, y,
              {{X - R * 0.3f, Y + R * 0.9f},
               {X - R * 0.14f, Y - R * 0.1f},
               {X + R * 0.14f, Y - R * 0.1f},
               {X + R * 0.3f, Y + R * 0.9f}}),
      ink.light);
    // Four vanes a quarter turn apart. Each is centred 0.38R from the hub with half-length 0.38R,
    // so it reaches from the hub to 0.76R, and the same angle serves for its position and its
    // turn.
    for (int i = 0; i < 4; ++i)
        P(TurnedBox(x, y, X + std::cos(0.5f + i * kPi / 2) * R * 0.38f,
                    Y - R * 0.2f + std::sin(0.5f + i * kPi / 2) * R * 0.38f, R * 0.38f, R * 0.1f, R * 0.03f,
                    0.5f + i * kPi / 2),
          i % 2 ? ink.accent : ink.light);
    P(Circle(x, y, X, Y - R * 0.2f, R * 0.08f), ink.dark);
    P(RoundedBox(x, y, X, Y + R * 0.7f, R * 0.08f, R * 0.14f, R * 0.04f), ink.dark);
}

#undef M
#undef P
#undef PA

// Ties a table key to its painter; the key has to match the text of the promotion table's key
// exactly.
struct MotifEntry {
    std::string_view key;
    Motif draw;
};
// A new motif needs a row here as well as its function. Without it MotifOf finds nothing and the
// game is drawn with the emblem.
constexpr MotifEntry kMotifs[] = {
    {"AnchorDrop", AnchorDrop},     {"BalloonDrift", BalloonDrift}, {"BeeKeeperTiles", BeeKeeperTiles},
    {"BrickHarbor", BrickHarbor},   {"CandleMaze", CandleMaze},     {"CloudFerry", CloudFerry},
    {"CoinTumble", CoinTumble},     {"CrystalLanes", CrystalLanes}, {"DiceGarden", DiceGarden},
    {"DominoCanal", DominoCanal},   {"EchoCaves", EchoCaves},       {"FerrisPuzzle", FerrisPuzzle},
    {"FireflyNight", FireflyNight}, {"GlassLantern", GlassLantern}, {"HexaOrchard", HexaOrchard},
    {"HoneyMarble", HoneyMarble},   {"IcebergSlide", IcebergSlide}, {"JellyLighthouse", JellyLighthouse},
    {"KiteHarbor", KiteHarbor},     {"LanternRiver", LanternRiver}, {"MapleMosaic", MapleMosaic},
    {"MarbleMill", MarbleMill},     {"MoonPebble", MoonPebble},     {"NumberNest", NumberNest},
    {"OrbitGarden", OrbitGarden},   {"PaperFerry", PaperFerry},     {"PebbleTower", PebbleTower},
    {"QuillWords", QuillWords},     {"RainbowPipes", RainbowPipes}, {"SandClock", SandClock},
    {"SnowLadder", SnowLadder},     {"StarFolding", StarFolding},   {"Tumbrix", Tumbrix},
    {"VelvetPaths", VelvetPaths},   {"WindmillRun", WindmillRun},
};

// The game's motif; a game added to the table without one of its own gets its old emblem.
Motif MotifOf(std::string_view key) {
    // A plain search from the front: the first match wins, and the list is short enough that its
    // cost vanishes beside the painting.
    for (const MotifEntry& m : kMotifs)
        if (m.key == key) return m.draw;
    return nullptr;
}

// What sets one game's pictures apart. The colours and emblem come from its row, the seed from its
// key, so moving a row recolours the game but leaves its sparkles where they were.
struct Look {
    Rgb light, dark, accent;
    int emblem;
    std::uint32_t seed;
};

// Neighbouring rows get far-apart hues (golden-ratio steps) and different emblems.
Look LookOf(const Game& game) {
    // Finds the row by pointer arithmetic, so `game` must refer to an element of kGames itself; a
    // copy would make the subtraction meaningless. This is why the drawing functions pass it on by
    // reference.
    const int row = static_cast<int>(&game - kGames);
    // Row 0 has hue 0.13, row 1 has 0.748 and row 2 has 1.366, which Hsv wraps to 0.366.
    const float hue = 0.13f + 0.618034f * static_cast<float>(row);
    // The dark tone stays near the light one's hue, while the accent lies half a turn away and so
    // contrasts with both.
    return {Hsv(hue, 0.45f, 0.98f), Hsv(hue + 0.04f, 0.78f, 0.62f), Hsv(hue + 0.5f, 0.55f, 1.0f), row % 8,
            Hash(game.key)};
}

Ink InkOf(const Look& look) {
    // The light ink is a fixed warm white, so motifs stand out on any hue; the dark one is pulled
    // 35 percent towards blue-black to stay readable over the light shapes.
    return {Rgb{0.99f, 0.98f, 0.95f}, Mix(look.dark, Rgb{0.05f, 0.05f, 0.1f}, 0.35f), look.accent};
}

// The game's motif, or for a game without one its emblem in white.
void DrawMotif(Canvas& canvas, const Game& game, const Look& look, float cx, float cy, float r) {
    if (Motif motif = MotifOf(game.key)) {
        motif(canvas, cx, cy, r, InkOf(look));
        return;
    }
    // The emblem gets 0.7 of the radius, leaving it more room on the disc than a motif takes.
    canvas.Paint(Emblem(look.emblem, cx, cy, r * 0.7f), Rgb{1.0f, 1.0f, 1.0f});
}

// Paints the layers from back to front on a fresh transparent canvas and saves it; returns false
// if the file could not be written.
bool DrawIcon(const Game& game, const fs::path& file) {
    const Look look = LookOf(game);
    Canvas canvas(kIconSize, kIconSize);
    const float s = kIconSize;
    const auto plate = [&](float x, float y) {
        // Leaves a margin of 2 pixels round the plate, room for its soft edge. The later layers
        // reuse this distance to stay within the same outline.
        return RoundedBox(x, y, s / 2, s / 2, s / 2 - 2, s / 2 - 2, s * 0.2f);
    };
    // A rounded plate lit from the top, a soft halo behind the motif, the motif, and a gloss
    // across the top (kept inside the plate, so the corners stay clear).
    canvas.Paint(plate, [&](float, float y) { return Mix(look.light, look.dark, y / s); });
    canvas.Paint(
        [&](float x, float y) { return std::max(Circle(x, y, s * 0.5f, s * 0.52f, s * 0.36f), plate(x, y)); },
        Mix(look.light, Rgb{1.0f, 1.0f, 1.0f}, 0.3f), 0.35f);
    canvas.Paint(
        [&](float x, float y) {
            // An outline 3 pixels wide along the halo's edge, drawn faintly.
            return std::max(std::abs(Circle(x, y, s * 0.5f, s * 0.52f, s * 0.36f)) - 1.5f, plate(x, y));
        },
        Rgb{1.0f, 1.0f, 1.0f}, 0.25f);
    DrawMotif(canvas, game, look, s * 0.5f, s * 0.52f, s * 0.3f);
    canvas.Paint(
        [&](float x, float y) {
            // The lower edge of a large disc centred above the icon: it reaches down to -0.55s +
            // 0.95s = 0.4s, about 38 pixels, and so gives the gloss a curved end.
            return std::max(Circle(x, y, s * 0.5f, -s * 0.55f, s * 0.95f), plate(x, y));
        },
        Rgb{1.0f, 1.0f, 1.0f}, 0.16f);
    // A darker rim, so the icon stands off any panel.
    canvas.Paint([&](float x, float y) { return std::abs(plate(x, y) + 1.0f) - 1.0f; }, look.dark, 0.6f);
    return canvas.Write(file);
}

// Paints background, rays, sparkles, hills, the hero and the shelf in that order, each over the
// last. The same motif appears four times at different sizes.
bool DrawPicture(const Game& game, const fs::path& file) {
    const Look look = LookOf(game);
    Canvas canvas(kPictureWidth, kPictureHeight);
    const float w = kPictureWidth, h = kPictureHeight;
    canvas.Paint([&](float x, float y) { return RoundedBox(x, y, w / 2, h / 2, w / 2, h / 2, 14.0f); },
                 [&](float, float y) { return Mix(look.light, look.dark, y / h); });
    // Light rays from behind the hero, then floating sparkles at places drawn from the key.
    for (int i = 0; i < 9; ++i) {
        // Angles run from -170 to -10 degrees in steps of 20; negative angles point up here, so
        // the rays fan over the upper half.
        const float a = -kPi + (i + 0.5f) * kPi / 9.0f;
        canvas.Paint(
            [=](float x, float y) {
                const float dx = x - w * 0.3f, dy = y - h * 0.45f;
                const float t = std::atan2(dy, dx) - a;
                // remainder brings the angle difference into -pi..pi, without which the ray near
                // the left would break where atan2 jumps from pi to -pi. Angle times radius is the
                // arc length, so a ray stays about 20 pixels wide along its length and does not
                // fan out.
                return std::abs(std::remainder(t, 2.0f * kPi)) * std::hypot(dx, dy) - 10.0f;
            },
            Rgb{1.0f, 1.0f, 1.0f}, 0.08f);
    }
    Sequence sequence{look.seed};
    for (int i = 0; i < 16; ++i) {
        // Three draws per sparkle in a fixed order, then one more for the hills after the loop.
        // Changing the number or order of draws moves the later sparkles and the hills in the
        // pictures.
        const float cx = sequence.Next() * w, cy = sequence.Next() * h * 0.6f,
                    r = 2.0f + sequence.Next() * 5.0f;
        canvas.Paint([=](float x, float y) { return Star(x, y, cx, cy, r * 1.6f, r * 0.5f, 4, 0.0f); },
                     Rgb{1.0f, 1.0f, 1.0f}, 0.45f);
    }
    // Two rows of hills, the far one lighter.
    const float phase = sequence.Next() * 2.0f * kPi;
    // The distance is the height above a wavy line, so everything below the line is filled. This
    // far row swings between 0.64h and 0.76h with one full wave across the picture.
    canvas.Paint(
        [&](float x, float y) { return (h * 0.70f + std::sin(x / w * 2.0f * kPi + phase) * h * 0.06f) - y; },
        Mix(look.dark, look.accent, 0.35f), 0.8f);
    // One and a half waves with the phase negated, so the near crests do not line up with the far
    // ones.
    canvas.Paint(
        [&](float x, float y) { return (h * 0.82f + std::sin(x / w * 3.0f * kPi - phase) * h * 0.05f) - y; },
        Mix(look.dark, Rgb{0.05f, 0.05f, 0.1f}, 0.4f));
    // The hero: the game's motif large on a glowing disc.
    const float cx = w * 0.3f, cy = h * 0.45f;
    canvas.Paint([&](float x, float y) { return Circle(x, y, cx, cy, h * 0.4f); }, Rgb{1.0f, 1.0f, 1.0f},
                 0.18f);
    // A dark disc inside the pale one leaves a glowing ring, from 0.33h to 0.4h, and a calm ground
    // on which the motif's light ink shows up.
    canvas.Paint([&](float x, float y) { return Circle(x, y, cx, cy, h * 0.33f); }, look.dark, 0.55f);
    DrawMotif(canvas, game, look, cx, cy, h * 0.27f);
    // On the right, three smaller ones on a shelf, as the pieces of a level.
    canvas.Paint(
        [&](float x, float y) {
            // The shelf's top edge lies at 0.66h - 0.035h = 0.625h; the discs above are placed to
            // match.
            return RoundedBox(x, y, w * 0.72f, h * 0.66f, w * 0.22f, h * 0.035f, h * 0.03f);
        },
        Mix(look.dark, Rgb{0.0f, 0.0f, 0.0f}, 0.3f), 0.7f);
    for (int i = 0; i < 3; ++i) {
        // The outer discs end at 0.5h + 0.12h = 0.62h, just above the shelf, and the middle one is
        // lifted by 0.06h and carries a larger motif.
        const float px = w * (0.58f + 0.14f * i), py = h * (0.5f - (i == 1 ? 0.06f : 0.0f));
        canvas.Paint([&](float x, float y) { return Circle(x, y, px, py, h * 0.12f); }, look.dark, 0.45f);
        DrawMotif(canvas, game, look, px, py, h * (i == 1 ? 0.11f : 0.09f));
    }
    return canvas.Write(file);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage and 1 a failure while writing, so a build script can tell them
    // apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_promo_art OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path sprites = fs::path(argv[1]) / "Sprites";
    const fs::path pictures = sprites / "PromoteImage";
    std::error_code error;
    // Makes the missing parents too, so this one call also creates Sprites. Folders that already
    // exist are not an error, and the error_code form reports failures without throwing.
    fs::create_directories(pictures, error);
    if (error) {
        std::fprintf(stderr, "gen_promo_art: cannot make %s: %s\n", pictures.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    // The loop variable has to stay a reference into kGames, because LookOf works out the row from
    // its address.
    for (const Game& game : kGames) {
        const fs::path icon = sprites / (std::string(game.key) + ".png");
        const fs::path picture = pictures / (std::string(game.picture) + ".png");
        // Stops at the first failure: if the icon fails its large picture is not attempted, and
        // the files of earlier games stay on disk.
        if (!DrawIcon(game, icon) || !DrawPicture(game, picture)) {
            // A string_view need not end in a zero byte, so the key is copied into a string before
            // it goes to %s.
            std::fprintf(stderr, "gen_promo_art: cannot write the pictures of %s\n",
                         std::string(game.key).c_str());
            return 1;
        }
    }
    return 0;
}
