// Build-time generator of the game's own sounds and pictures: writes WAV clips, Ogg Vorbis music
// and PNG sprites into the output folder given on the command line (the build tree),
// deterministically. Relies on stb_image_write for PNG encoding and libvorbisenc for the music;
// everything else is plain arithmetic.
// Does not touch the source tree and reads no input files: nothing it makes is committed.
#include <stb_image_write.h>

#include "tools/OggVorbisWriter.h"
#include "tools/SoundTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tumbrix::tools;

// ---------------------------------------------------------------------------------------------
// Sound

// The block tipping onto the board: a low falling tone with a soft woody knock on top.
Samples RollThump() {
    const int n = static_cast<int>(0.20f * kSampleRate);
    Samples s(n);
    Lcg rng{12345};
    float phase = 0.0f, lowpass = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float freq = 60.0f + 90.0f * std::exp(-t * 30.0f);
        phase += 2.0f * kPi * freq / kSampleRate;
        const float body = std::sin(phase) * std::exp(-t * 22.0f);
        lowpass += 0.08f * (rng.Next() - lowpass);
        const float knock = lowpass * std::exp(-t * 90.0f) * 3.0f;
        s[i] = body + knock;
    }
    Normalise(s, 0.8f);
    Fade(s, 0.002f);
    return s;
}

// A button press: a short bright tick.
Samples Tick() {
    const int n = static_cast<int>(0.05f * kSampleRate);
    Samples s(n);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        s[i] = (std::sin(2.0f * kPi * 1800.0f * t) + 0.4f * std::sin(2.0f * kPi * 3700.0f * t)) *
               std::exp(-t * 120.0f);
    }
    Normalise(s, 0.6f);
    Fade(s, 0.001f);
    return s;
}

// A bell-like note: fundamental plus a few inharmonic partials, exponential decay.
void AddBell(Samples& s, size_t start, float freq, float gain, float decay, bool wrap) {
    const size_t length = static_cast<size_t>(2.5f / decay * kSampleRate);
    for (size_t k = 0; k < length; ++k) {
        size_t i = start + k;
        if (i >= s.size()) {
            if (!wrap) break;
            i %= s.size();
        }
        const float t = static_cast<float>(k) / kSampleRate;
        const float attack = std::min(1.0f, t / 0.004f);
        const float v = std::sin(2.0f * kPi * freq * t) + 0.35f * std::sin(2.0f * kPi * freq * 2.01f * t) +
                        0.12f * std::sin(2.0f * kPi * freq * 3.98f * t);
        s[i] += gain * attack * v * std::exp(-t * decay);
    }
}

float MidiToHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Level complete: a rising arpeggio.
Samples Complete() {
    Samples s(static_cast<size_t>(1.4f * kSampleRate));
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        AddBell(s, static_cast<size_t>(k * 0.11f * kSampleRate), MidiToHz(notes[k]), 1.0f, 4.0f, false);
    Normalise(s, 0.7f);
    Fade(s, 0.003f);
    return s;
}

// libvorbis's VBR quality for the music: about 36 kbit/s for these sparse mono loops (90-100 KB
// each); decoded, they stay within 27-28 dB signal-to-noise of the samples they were made from.
constexpr float kMusicQuality = 0.3f;

// A calm loop: soft chord pads and a pentatonic melody. Note tails wrap round to the start,
// so the clip loops without a seam.
Samples MusicLoop(uint32_t seed, const std::array<int, 4>& chordRoots, float bpm) {
    const float beat = 60.0f / bpm;
    const int beats = 32;
    Samples s(static_cast<size_t>(beats * beat * kSampleRate));
    const int pentatonic[] = {0, 2, 4, 7, 9};
    Lcg rng{seed};
    for (int bar = 0; bar < 8; ++bar) {
        const int root = chordRoots[bar % 4];
        const size_t barStart = static_cast<size_t>(bar * 4 * beat * kSampleRate);
        for (int interval : {0, 7, 16})  // a wide, open chord
            AddBell(s, barStart, MidiToHz(root + interval), 0.25f, 0.9f, true);
        for (int b = 0; b < 4; ++b) {
            if (rng.Next() < -0.4f) continue;  // rests keep the line airy
            const int degree = static_cast<int>((rng.Next() + 1.0f) * 2.5f) % 5;
            const int octave = rng.Next() > 0.3f ? 12 : 0;
            const size_t at = barStart + static_cast<size_t>(b * beat * kSampleRate);
            AddBell(s, at, MidiToHz(root + 24 + pentatonic[degree] + octave), 0.35f, 3.0f, true);
        }
    }
    Normalise(s, 0.5f);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Pictures: shapes are painted back to front at 4x4 samples per pixel.

struct Rgba {
    float r, g, b, a;
};

Rgba Hex(uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}

struct Vec2 {
    float x, y;
};

// A shape answers the colour it paints at a point, or alpha 0 where it paints nothing.
using Shape = std::function<Rgba(float x, float y)>;

bool InsideConvex(const std::vector<Vec2>& poly, float x, float y) {
    bool positive = false, negative = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        positive |= cross > 0.0f;
        negative |= cross < 0.0f;
    }
    return !(positive && negative);
}

Shape Polygon(std::vector<Vec2> poly, Rgba colour) {
    return [poly = std::move(poly), colour](float x, float y) {
        return InsideConvex(poly, x, y) ? colour : Rgba{0, 0, 0, 0};
    };
}

float RoundRectDistance(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::fabs(x - cx) - (hw - radius);
    const float qy = std::fabs(y - cy) - (hh - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

struct Image {
    int width, height;
    std::vector<Shape> shapes;

    bool WritePng(const fs::path& path) const {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        constexpr int kGrid = 4;
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                float r = 0, g = 0, b = 0, a = 0;  // premultiplied sum over the samples
                for (int sy = 0; sy < kGrid; ++sy) {
                    for (int sx = 0; sx < kGrid; ++sx) {
                        const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kGrid;
                        const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kGrid;
                        Rgba acc{0, 0, 0, 0};
                        for (const Shape& shape : shapes) {
                            const Rgba c = shape(x, y);
                            if (c.a <= 0.0f) continue;
                            acc.r = c.r * c.a + acc.r * (1.0f - c.a);
                            acc.g = c.g * c.a + acc.g * (1.0f - c.a);
                            acc.b = c.b * c.a + acc.b * (1.0f - c.a);
                            acc.a = c.a + acc.a * (1.0f - c.a);
                        }
                        r += acc.r;
                        g += acc.g;
                        b += acc.b;
                        a += acc.a;
                    }
                }
                const float n = kGrid * kGrid;
                uint8_t* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
                const float alpha = a / n;
                // PNG stores straight alpha: undo the premultiplication.
                auto channel = [&](float premultiplied) {
                    const float straight = alpha > 0.0f ? premultiplied / n / alpha : 0.0f;
                    return static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
                };
                p[0] = channel(r);
                p[1] = channel(g);
                p[2] = channel(b);
                p[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
            }
        }
        return stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4) != 0;
    }
};

// The boot picture: a round badge with a small board seen from above at an angle, the block
// standing on it and the goal hole. Off-centre on purpose, so its spin is easy to see.
Image BootLogo() {
    Image img{512, 512, {}};
    const float cx = 256, cy = 256;
    img.shapes.push_back([=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        if (d > 244.0f) return Rgba{0, 0, 0, 0};
        if (d > 230.0f) return Hex(0x8FE0F0);
        const float t = d / 230.0f;
        const Rgba inner = Hex(0x17507A), outer = Hex(0x0B2742);
        return Rgba{inner.r + (outer.r - inner.r) * t, inner.g + (outer.g - inner.g) * t,
                    inner.b + (outer.b - inner.b) * t, 1.0f};
    });
    // Isometric projection of board coordinates (x, y on the board, z up) to picture pixels.
    const float ax = 52.0f, by = 30.0f, hz = 60.0f;
    const float ox = cx, oy = cy - 20.0f;
    auto P = [&](float x, float y, float z) {
        return Vec2{ox + (x - y) * ax, oy + (x + y - 3.0f) * by - z * hz};
    };
    const float inset = 0.06f, depth = 0.28f;
    for (int sum = 0; sum <= 4; ++sum) {  // back to front
        for (int i = 0; i < 3; ++i) {
            const int j = sum - i;
            if (j < 0 || j > 2) continue;
            const bool goal = (i == 0 && j == 2);
            const float x0 = i + inset, x1 = i + 1 - inset, y0 = j + inset, y1 = j + 1 - inset;
            img.shapes.push_back(
                Polygon({P(x1, y0, 0), P(x1, y1, 0), P(x1, y1, -depth), P(x1, y0, -depth)}, Hex(0x9C8458)));
            img.shapes.push_back(
                Polygon({P(x0, y1, 0), P(x1, y1, 0), P(x1, y1, -depth), P(x0, y1, -depth)}, Hex(0xB89C68)));
            img.shapes.push_back(Polygon({P(x0, y0, 0), P(x1, y0, 0), P(x1, y1, 0), P(x0, y1, 0)},
                                         goal ? Hex(0xFFD66B) : Hex(0xEBDDB8)));
            if (goal) {  // the goal: a square hole with a glowing rim
                const float h = 0.12f;
                img.shapes.push_back(Polygon(
                    {P(x0 + h, y0 + h, 0), P(x1 - h, y0 + h, 0), P(x1 - h, y1 - h, 0), P(x0 + h, y1 - h, 0)},
                    Hex(0x22190F)));
            }
        }
    }
    // The block stands upright on cell (2, 0): two cells tall.
    const float bx0 = 2.04f, bx1 = 2.96f, by0 = 0.04f, by1 = 0.96f, top = 2.0f;
    img.shapes.push_back(
        Polygon({P(bx1, by0, 0), P(bx1, by1, 0), P(bx1, by1, top), P(bx1, by0, top)}, Hex(0xD8761A)));
    img.shapes.push_back(
        Polygon({P(bx0, by1, 0), P(bx1, by1, 0), P(bx1, by1, top), P(bx0, by1, top)}, Hex(0xB35E12)));
    img.shapes.push_back(
        Polygon({P(bx0, by0, top), P(bx1, by0, top), P(bx1, by1, top), P(bx0, by1, top)}, Hex(0xFFB347)));
    // A rolling arc from the block towards the goal, drawn as a dotted trail.
    for (int k = 0; k < 5; ++k) {
        const float t = static_cast<float>(k + 1) / 6.0f;
        const Vec2 c = P(2.5f - 2.0f * t, 0.5f + 2.0f * t, 0.9f * std::sin(t * kPi) + 0.05f);
        const float radius = 7.0f - static_cast<float>(k) * 0.6f;
        img.shapes.push_back([=](float x, float y) {
            return std::hypot(x - c.x, y - c.y) <= radius ? Hex(0xFFF3D6, 0.9f) : Rgba{0, 0, 0, 0};
        });
    }
    return img;
}

// The same picture drawn at size x size pixels: every shape is sampled in the original's
// coordinates, so small icons are rendered (and supersampled), not shrunk from a big bitmap.
Image Scaled(const Image& original, int size) {
    Image img{size, size, {}};
    const float sx = static_cast<float>(original.width) / static_cast<float>(size);
    const float sy = static_cast<float>(original.height) / static_cast<float>(size);
    for (const Shape& shape : original.shapes)
        img.shapes.push_back([shape, sx, sy](float x, float y) { return shape(x * sx, y * sy); });
    return img;
}

// A rounded button face in white and light grey, meant to be tinted by the UI.
Image Button() {
    Image img{256, 96, {}};
    img.shapes.push_back([](float x, float y) {
        const float d = RoundRectDistance(x, y, 128, 48, 126, 46, 22);
        if (d > 0.0f) return Rgba{0, 0, 0, 0};
        if (d > -4.0f) return Hex(0xB8C2CC);
        const float shade = 1.0f - 0.12f * (y / 96.0f);
        return Rgba{shade, shade, shade, 1.0f};
    });
    return img;
}

// A rounded card, opaque: a tint with an alpha below one is how a card lets the scene show through.
Image Panel() {
    Image img{256, 256, {}};
    img.shapes.push_back([](float x, float y) {
        const float d = RoundRectDistance(x, y, 128, 128, 126, 126, 28);
        if (d > 0.0f) return Rgba{0, 0, 0, 0};
        if (d > -3.0f) return Hex(0xD0D8E0);
        return Hex(0xFFFFFF);
    });
    return img;
}

std::vector<Vec2> StarPoints(float cx, float cy, float outer, float inner, int k) {
    // One convex kite per point of the star: centre, inner corner, tip, inner corner.
    auto at = [&](float angle, float r) { return Vec2{cx + r * std::sin(angle), cy - r * std::cos(angle)}; };
    const float step = 2.0f * kPi / 5.0f;
    const float a = static_cast<float>(k) * step;
    return {Vec2{cx, cy}, at(a - step / 2, inner), at(a, outer), at(a + step / 2, inner)};
}

Image Star(Rgba fill, Rgba edge) {
    Image img{128, 128, {}};
    for (int k = 0; k < 5; ++k) img.shapes.push_back(Polygon(StarPoints(64, 68, 62, 27, k), edge));
    for (int k = 0; k < 5; ++k) img.shapes.push_back(Polygon(StarPoints(64, 68, 52, 22, k), fill));
    return img;
}

Image Circle() {
    Image img{64, 64, {}};
    img.shapes.push_back([](float x, float y) {
        return std::hypot(x - 32, y - 32) <= 30.0f ? Hex(0xFFFFFF) : Rgba{0, 0, 0, 0};
    });
    return img;
}

Image Arrow() {
    Image img{64, 64, {}};
    img.shapes.push_back(Polygon({{8, 24}, {36, 24}, {36, 40}, {8, 40}}, Hex(0xFFFFFF)));
    img.shapes.push_back(Polygon({{32, 8}, {58, 32}, {32, 56}}, Hex(0xFFFFFF)));
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_assets OUTPUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    for (const char* sub : {"Sounds", "Music", "Sprites", "Icons"}) {
        fs::create_directories(out / sub, ec);
        if (ec) {
            std::fprintf(stderr, "gen_assets: cannot create %s: %s\n", (out / sub).string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    bool ok = true;
    auto wav = [&](const char* name, const Samples& s) {
        if (!WriteWav(out / name, s)) {
            std::fprintf(stderr, "gen_assets: cannot write %s\n", (out / name).string().c_str());
            ok = false;
        }
    };
    auto png = [&](const char* name, const Image& img) {
        if (!img.WritePng(out / name)) {
            std::fprintf(stderr, "gen_assets: cannot write %s\n", (out / name).string().c_str());
            ok = false;
        }
    };
    wav("Sounds/roll.wav", RollThump());
    wav("Sounds/tick.wav", Tick());
    wav("Sounds/complete.wav", Complete());
    // The music loops ship as Ogg Vorbis: half a minute each, they would be most of the data as WAV.
    // Each stream's serial number is its seed, so the files come out the same every build.
    auto ogg = [&](const char* name, uint32_t seed, const Samples& s) {
        // A build folder from before keeps the loop's WAV, which the game would find first.
        std::error_code gone;
        fs::remove(fs::path(out / name).replace_extension(".wav"), gone);
        if (!WriteOggVorbis(out / name, s, kMusicQuality, static_cast<int>(seed), name)) {
            std::fprintf(stderr, "gen_assets: cannot write %s\n", (out / name).string().c_str());
            ok = false;
        }
    };
    ogg("Music/music1.ogg", 7, MusicLoop(7, {57, 53, 48, 55}, 96.0f));
    ogg("Music/music2.ogg", 11, MusicLoop(11, {48, 55, 57, 52}, 84.0f));
    // The play scene's own two loops: slower and lower, to think over.
    ogg("Music/play1.ogg", 19, MusicLoop(19, {50, 45, 53, 48}, 72.0f));
    ogg("Music/play2.ogg", 23, MusicLoop(23, {45, 52, 50, 43}, 66.0f));
    png("Sprites/boot-logo.png", BootLogo());
    // The desktop's application icons: the boot badge at the usual sizes.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string name = "Icons/tumbrix-" + std::to_string(size) + ".png";
        png(name.c_str(), Scaled(BootLogo(), size));
    }
    png("Sprites/button.png", Button());
    png("Sprites/panel.png", Panel());
    png("Sprites/star.png", Star(Hex(0xFFC83D), Hex(0xB07A10)));
    png("Sprites/star-off.png", Star(Hex(0x9AA3AD), Hex(0x5F6770)));
    png("Sprites/circle.png", Circle());
    png("Sprites/arrow.png", Arrow());
    return ok ? 0 : 1;
}
