// Build-time generator of the promotion pictures: for every game of the promotion table
// (promotion/PromotionSettings.h) an icon "<key>" and a large picture "PromoteImage/<picture>", written
// as PNG with stb_image_write under <output>/Sprites. Each game gets its own colours and emblem
// from its row and key, so the same bytes come out on every build. Reads no input files and no
// fonts; draws no text.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "promotion/PromotionSettings.h"

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.14159265358979f;
constexpr int kIconSize = 96;
constexpr int kPictureWidth = 384;
constexpr int kPictureHeight = 216;

struct Game {
    std::string_view key;
    std::string_view picture;
};

constexpr Game kGames[] = {
#define TUMBRIX_PROMO_ART_GAME(key, picture, ...) {#key, picture},
    TUMBRIX_PROMOTED_GAMES(TUMBRIX_PROMO_ART_GAME)
#undef TUMBRIX_PROMO_ART_GAME
};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb p, Rgb q, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t};
}

// Hue in turns, saturation and value 0..1.
Rgb Hsv(float h, float s, float v) {
    h = h - std::floor(h);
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
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// A small deterministic sequence per game for the scattered details.
struct Sequence {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// Straight-alpha canvas painted over with coverage (signed distances in pixels, negative inside).
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), rgb_(std::size_t(width) * height), a_(rgb_.size(), 0.0f) {}

    void Paint(const std::function<float(float, float)>& distance,
               const std::function<Rgb(float, float)>& colour, float opacity = 1.0f) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float cover = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f) * opacity;
                if (cover <= 0.0f) continue;
                const std::size_t i = std::size_t(y) * width_ + x;
                const Rgb c = colour(px, py);
                const float a = cover + a_[i] * (1.0f - cover);
                // Straight alpha: blend the colours by their share of the new opacity.
                const float share = a > 0.0f ? cover / a : 0.0f;
                rgb_[i] = Mix(rgb_[i], c, share);
                a_[i] = a;
            }
        }
    }
    void Paint(const std::function<float(float, float)>& distance, Rgb colour, float opacity = 1.0f) {
        Paint(
            distance, [colour](float, float) { return colour; }, opacity);
    }

    bool Write(const fs::path& path) const {
        std::vector<std::uint8_t> bytes(rgb_.size() * 4);
        auto byte = [](float v) {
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
    int width_, height_;
    std::vector<Rgb> rgb_;
    std::vector<float> a_;
};

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A regular polygon or star of `points` tips around (cx, cy); inner == outer gives a polygon.
float Star(float x, float y, float cx, float cy, float outer, float inner, int points, float turn) {
    const float dx = x - cx, dy = y - cy;
    const float angle = std::atan2(dy, dx) - turn;
    const float sector = 2.0f * kPi / points;
    float a = std::fmod(angle, sector);
    if (a < 0) a += sector;
    a = std::abs(a - sector * 0.5f) / (sector * 0.5f);  // 0 between tips, 1 at a tip
    const float edge = inner + (outer - inner) * a;
    return (std::hypot(dx, dy) - edge) * 0.8f;
}

// The game's emblem, centred at (cx, cy) with radius r: one of eight shapes chosen by the key.
std::function<float(float, float)> Emblem(int kind, float cx, float cy, float r) {
    switch (kind % 8) {
        case 0:
            return [=](float x, float y) { return Circle(x, y, cx, cy, r); };
        case 1:
            return [=](float x, float y) { return std::abs(Circle(x, y, cx, cy, r * 0.78f)) - r * 0.22f; };
        case 2:
            return [=](float x, float y) { return (std::abs(x - cx) + std::abs(y - cy) - r) * 0.7071f; };
        case 3:
            return [=](float x, float y) { return Star(x, y, cx, cy, r, r * 0.45f, 5, -kPi / 2); };
        case 4:
            return [=](float x, float y) { return Star(x, y, cx, cy, r, r, 3, -kPi / 2); };
        case 5:
            return [=](float x, float y) {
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
                const float wave = std::sin((x - cx) / r * kPi * 1.5f) * r * 0.25f;
                return std::max(std::abs(y - cy - wave) - r * 0.22f, std::abs(x - cx) - r);
            };
    }
}

struct Look {
    Rgb light, dark, accent;
    int emblem;
    std::uint32_t seed;
};

// Neighbouring rows get far-apart hues (golden-ratio steps) and different emblems.
Look LookOf(const Game& game) {
    const int row = static_cast<int>(&game - kGames);
    const float hue = 0.13f + 0.618034f * static_cast<float>(row);
    return {Hsv(hue, 0.45f, 0.98f), Hsv(hue + 0.04f, 0.78f, 0.62f), Hsv(hue + 0.5f, 0.55f, 1.0f), row % 8,
            Hash(game.key)};
}

bool DrawIcon(const Game& game, const fs::path& file) {
    const Look look = LookOf(game);
    Canvas canvas(kIconSize, kIconSize);
    const float s = kIconSize;
    const auto plate = [&](float x, float y) {
        return RoundedBox(x, y, s / 2, s / 2, s / 2 - 2, s / 2 - 2, s * 0.2f);
    };
    canvas.Paint(plate, [&](float, float y) { return Mix(look.light, look.dark, y / s); });
    // A soft highlight across the top (kept inside the plate, so the corners stay clear), then
    // the emblem with a shadow.
    canvas.Paint(
        [&](float x, float y) {
            return std::max(Circle(x, y, s * 0.5f, -s * 0.55f, s * 0.95f), plate(x, y));
        },
        Rgb{1.0f, 1.0f, 1.0f}, 0.18f);
    const auto shadow = Emblem(look.emblem, s * 0.5f + 2.0f, s * 0.54f + 3.0f, s * 0.27f);
    canvas.Paint(shadow, Rgb{0.0f, 0.0f, 0.0f}, 0.25f);
    canvas.Paint(Emblem(look.emblem, s * 0.5f, s * 0.54f, s * 0.27f), Rgb{1.0f, 1.0f, 1.0f});
    return canvas.Write(file);
}

bool DrawPicture(const Game& game, const fs::path& file) {
    const Look look = LookOf(game);
    Canvas canvas(kPictureWidth, kPictureHeight);
    const float w = kPictureWidth, h = kPictureHeight;
    canvas.Paint([&](float x, float y) { return RoundedBox(x, y, w / 2, h / 2, w / 2, h / 2, 14.0f); },
                 [&](float, float y) { return Mix(look.light, look.dark, y / h); });
    // Floating details: bubbles or stars at places drawn from the key.
    Sequence sequence{look.seed};
    for (int i = 0; i < 14; ++i) {
        const float cx = sequence.Next() * w, cy = sequence.Next() * h * 0.6f,
                    r = 2.0f + sequence.Next() * 6.0f;
        canvas.Paint([=](float x, float y) { return Circle(x, y, cx, cy, r); }, Rgb{1.0f, 1.0f, 1.0f}, 0.35f);
    }
    // Two rows of hills, the far one lighter.
    const float phase = sequence.Next() * 2.0f * kPi;
    canvas.Paint(
        [&](float x, float y) { return (h * 0.70f + std::sin(x / w * 2.0f * kPi + phase) * h * 0.06f) - y; },
        Mix(look.dark, look.accent, 0.35f), 0.8f);
    canvas.Paint(
        [&](float x, float y) { return (h * 0.82f + std::sin(x / w * 3.0f * kPi - phase) * h * 0.05f) - y; },
        Mix(look.dark, Rgb{0.05f, 0.05f, 0.1f}, 0.4f));
    // The game's emblem large on the left, its icon colours on a disc.
    const float cx = w * 0.3f, cy = h * 0.45f;
    canvas.Paint([&](float x, float y) { return Circle(x, y, cx, cy, h * 0.3f); }, look.accent, 0.9f);
    canvas.Paint(Emblem(look.emblem, cx + 3.0f, cy + 4.0f, h * 0.18f), Rgb{0.0f, 0.0f, 0.0f}, 0.25f);
    canvas.Paint(Emblem(look.emblem, cx, cy, h * 0.18f), Rgb{1.0f, 1.0f, 1.0f});
    // Three rounded bars on the right stand in for the game's board.
    for (int i = 0; i < 3; ++i) {
        const float by = h * (0.3f + 0.16f * i), bw = w * (0.16f - 0.03f * i);
        canvas.Paint(
            [=](float x, float y) { return RoundedBox(x, y, w * 0.7f, by, bw, h * 0.05f, h * 0.05f); },
            Rgb{1.0f, 1.0f, 1.0f}, 0.75f);
    }
    return canvas.Write(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_promo_art OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path sprites = fs::path(argv[1]) / "Sprites";
    const fs::path pictures = sprites / "PromoteImage";
    std::error_code error;
    fs::create_directories(pictures, error);
    if (error) {
        std::fprintf(stderr, "gen_promo_art: cannot make %s: %s\n", pictures.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const Game& game : kGames) {
        const fs::path icon = sprites / (std::string(game.key) + ".png");
        const fs::path picture = pictures / (std::string(game.picture) + ".png");
        if (!DrawIcon(game, icon) || !DrawPicture(game, picture)) {
            std::fprintf(stderr, "gen_promo_art: cannot write the pictures of %s\n",
                         std::string(game.key).c_str());
            return 1;
        }
    }
    return 0;
}
