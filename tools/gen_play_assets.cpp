// Build-time generator of the play scene's own assets: the two roll sounds, the bump of a
// refused roll, the buttons' click, the two ticks and the sting of the level-complete panel, the
// five tiling water textures (two colour layers, two bump maps, a distortion map) and the board's
// textures (tile grain, crate faces, the block's end faces, the goal's glowing inset, the contact
// shade beside obstacles). Writes WAV and PNG files into the output folder given on the command
// line, deterministically. Relies on stb_image_write only; reads nothing, and nothing it makes is
// committed.
#include <stb_image_write.h>

#include "tools/SoundTools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tumbrix::tools;

// Loudness of a clip (root mean square): the sounds of a scene are matched on it, not on their
// peaks, so a short knock and a long tail sit at the same level.
float Rms(const Samples& s) {
    double sum = 0.0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}
void Loudness(Samples& s, float rms, float peakLimit) {
    const float now = Rms(s);
    if (now <= 0.0f) return;
    float gain = rms / now;
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak * gain > peakLimit) gain = peakLimit / peak;
    for (float& v : s) v *= gain;
}

// The block tipping over and landing on a stone tile: a short scrape as it leaves its edge, a
// pitched-down thud with body, a dry knock of filtered noise, and a soft tail (the tile's hollow
// ring and a low rumble that dies away). `pitch` and `seed` make the variants.
Samples RollLanding(float pitch, uint32_t seed, float seconds) {
    const int n = static_cast<int>(seconds * kSampleRate);
    Samples s(static_cast<size_t>(n));
    Lcg rng{seed};
    float phase = 0.0f, sub = 0.0f, ring = 0.0f, low = 0.0f, band = 0.0f, rumble = 0.0f;
    const float land = 0.035f;  // the edge lifts, then the face lands
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float noise = rng.Next();
        low += 0.18f * (noise - low);  // a soft low-pass of white noise
        band += 0.5f * (low - band);
        rumble += 0.02f * (noise - rumble);
        const float scrape = t < land ? (low - band) * 0.6f * (t / land) : 0.0f;
        float v = scrape;
        if (t >= land) {
            const float u = t - land;
            const float freq = pitch * (0.55f + 0.45f * std::exp(-u * 40.0f));
            phase += 2.0f * kPi * freq / kSampleRate;
            sub += 2.0f * kPi * pitch * 0.5f / kSampleRate;
            ring += 2.0f * kPi * pitch * 4.1f / kSampleRate;
            const float thud = std::sin(phase) * std::exp(-u * 24.0f);
            const float body = 0.45f * std::sin(sub) * std::exp(-u * 14.0f);
            const float knock = (low - band) * 6.0f * std::exp(-u * 110.0f);
            const float hollow = 0.10f * std::sin(ring) * std::exp(-u * 11.0f);
            const float tail = rumble * 5.0f * std::exp(-u * 9.0f);
            v += thud + body + knock + hollow + tail;
        }
        s[static_cast<size_t>(i)] = v;
    }
    Normalise(s, 0.75f);
    Ramp(s, 0.002f, 0.08f);
    Loudness(s, 0.16f, 0.8f);
    return s;
}

// A refused roll: the block knocks against what stops it and rocks back: two dull, low knocks
// close together, without the landing's ring.
Samples Bump(uint32_t seed) {
    const float seconds = 0.2f;
    const int n = static_cast<int>(seconds * kSampleRate);
    Samples s(static_cast<size_t>(n));
    Lcg rng{seed};
    float low = 0.0f, phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += 0.08f * (rng.Next() - low);
        phase += 2.0f * kPi * 95.0f / kSampleRate;
        const float first = std::exp(-t * 45.0f);
        const float second = t > 0.07f ? 0.55f * std::exp(-(t - 0.07f) * 55.0f) : 0.0f;
        s[static_cast<size_t>(i)] = (std::sin(phase) + low * 4.0f) * (first + second);
    }
    Normalise(s, 0.7f);
    Ramp(s, 0.001f, 0.03f);
    Loudness(s, 0.14f, 0.8f);
    return s;
}

// The level is done: a short rising major arpeggio of soft bells that rings out.
Samples Sting() {
    const float seconds = 1.6f;
    const int n = static_cast<int>(seconds * kSampleRate);
    Samples s(static_cast<size_t>(n), 0.0f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int k = 0; k < 4; ++k) {
        const int start = static_cast<int>(0.09f * k * kSampleRate);
        for (int i = start; i < n; ++i) {
            const float t = static_cast<float>(i - start) / kSampleRate;
            const float f = notes[k];
            const float v = std::sin(2.0f * kPi * f * t) +
                            0.25f * std::sin(2.0f * kPi * f * 2.0f * t) * std::exp(-t * 6.0f);
            s[static_cast<size_t>(i)] += v * std::exp(-t * (k == 3 ? 2.2f : 4.0f)) * 0.3f;
        }
    }
    Normalise(s, 0.7f);
    Ramp(s, 0.003f, 0.2f);
    Loudness(s, 0.12f, 0.75f);
    return s;
}

// A soft marimba-like pluck: the ticks of the counts and the stars.
Samples Pluck(float freq, float seconds, float decay) {
    const int n = static_cast<int>(seconds * kSampleRate);
    Samples s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float v = std::sin(2.0f * kPi * freq * t) +
                        0.3f * std::sin(2.0f * kPi * freq * 3.93f * t) * std::exp(-t * 40.0f) +
                        0.15f * std::sin(2.0f * kPi * freq * 2.0f * t);
        s[static_cast<size_t>(i)] = v * std::exp(-t * decay);
    }
    Normalise(s, 0.55f);
    Ramp(s, 0.002f, 0.01f);
    return s;
}

// A dry wooden click: the ticks of the backdrop, the star row and the controls.
Samples WoodClick(float freq, float seconds) {
    const int n = static_cast<int>(seconds * kSampleRate);
    Samples s(static_cast<size_t>(n));
    Lcg rng{777};
    float low = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += 0.3f * (rng.Next() - low);
        const float tone = std::sin(2.0f * kPi * freq * t) * std::exp(-t * 70.0f);
        const float click = low * std::exp(-t * 400.0f) * 2.0f;
        s[static_cast<size_t>(i)] = tone + click;
    }
    Normalise(s, 0.5f);
    Ramp(s, 0.001f, 0.008f);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Tiling textures: periodic value noise, so the left edge continues the right one and the top
// the bottom (the water's offsets grow for ever; the textures repeat).

constexpr int kTextureSize = 256;

struct Rgba {
    explicit Rgba(int side = kTextureSize) : size(side), px(static_cast<size_t>(side * side * 4), 255) {}
    int size;
    std::vector<uint8_t> px;
    void Set(int x, int y, float r, float g, float b, float a = 1.0f) {
        uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
        p[0] = static_cast<uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255.0f));
        p[1] = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f));
        p[2] = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255.0f));
        p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    bool Write(const fs::path& path) const {
        return stbi_write_png(path.string().c_str(), size, size, 4, px.data(), size * 4) != 0;
    }
};

float Lattice(uint32_t seed, int x, int y) {
    uint32_t h =
        seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise with `cells` lattice cells across the tile, wrapping at the edges; 0..1.
float PeriodicNoise(uint32_t seed, float u, float v, int cells) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const auto at = [&](int i, int j) {
        return Lattice(seed, ((i % cells) + cells) % cells, ((j % cells) + cells) % cells);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    const float sx = smooth(fx), sy = smooth(fy);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Several octaves, each twice as fine (still periodic); 0..1.
float Fbm(uint32_t seed, float u, float v, int cells, int octaves) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * PeriodicNoise(seed + static_cast<uint32_t>(o) * 101u, u, v, cells << o);
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// One texture painted texel by texel: `shade(u, v)` gives the colour at the texel's centre, u and v
// running 0..1 across the texture.
struct Texel {
    float r, g, b, a = 1.0f;
};

template <class Shade>
Rgba PaintTexels(Shade shade, int side = kTextureSize) {
    Rgba img(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(side),
                        v = (static_cast<float>(y) + 0.5f) / static_cast<float>(side);
            const Texel t = shade(u, v);
            img.Set(x, y, t.r, t.g, t.b, t.a);
        }
    }
    return img;
}

// Colour layer: deep and shallow blues with lighter crests where the noise folds (ridges).
Rgba WaterColour(uint32_t seed, int cells, float r0, float g0, float b0, float r1, float g1, float b1) {
    return PaintTexels([&](float u, float v) -> Texel {
        const float n = Fbm(seed, u, v, cells, 4);
        const float ridge = std::pow(1.0f - std::fabs(2.0f * Fbm(seed + 7u, u, v, cells, 3) - 1.0f), 6.0f);
        const float k = std::clamp(n * 1.2f - 0.1f, 0.0f, 1.0f);
        return {r0 + (r1 - r0) * k + 0.16f * ridge, g0 + (g1 - g0) * k + 0.18f * ridge,
                b0 + (b1 - b0) * k + 0.16f * ridge};
    });
}

// Bump map: the slope of a noise height field in r and g around 0.5 (the water shader tilts the
// surface normal by (rg - 0.5)).
Rgba Bump(uint32_t seed, int cells, float strength) {
    Rgba img;
    const float e = 1.0f / kTextureSize;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * e, v = (static_cast<float>(y) + 0.5f) * e;
            const float dx = Fbm(seed, u + e, v, cells, 3) - Fbm(seed, u - e, v, cells, 3);
            const float dy = Fbm(seed, u, v + e, cells, 3) - Fbm(seed, u, v - e, cells, 3);
            img.Set(x, y, 0.5f + dx * strength, 0.5f + dy * strength, 1.0f);
        }
    }
    return img;
}

// Distortion map: two smooth noise fields around 0.5 that shift the colour lookups.
Rgba Distortion(uint32_t seed, int cells) {
    return PaintTexels([&](float u, float v) -> Texel {
        return {Fbm(seed, u, v, cells, 2), Fbm(seed + 31u, u, v, cells, 2), 0.5f};
    });
}

// ---------------------------------------------------------------------------------------------
// Board textures: greys multiplied by each material's colour (white keeps the colour).

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Sandstone tile tops, kTileVariants x kTileVariants cells of 128 texels, each a tile of its own:
// the play scene maps the ground's tops by their place on the board, so neighbours show different
// cells. Each has its own tint, blotches and grain, a weathered edge (darker and worn away
// unevenly, with a chip or two at the corners) and now and then a fine crack.
constexpr int kTileVariants = 4;
Rgba TileGrain(uint32_t seed) {
    return PaintTexels(
        [&](float u, float v) -> Texel {
            const float cu = u * kTileVariants, cv = v * kTileVariants;
            const int ci = std::min(static_cast<int>(cu), kTileVariants - 1);
            const int cj = std::min(static_cast<int>(cv), kTileVariants - 1);
            const float x = cu - static_cast<float>(ci), y = cv - static_cast<float>(cj);
            // The tile's own dice: one number 0..1 per question.
            const auto dice = [&](uint32_t question) { return Lattice(seed + question * 977u, ci, cj); };
            const float tint = dice(1) - 0.5f;   // warmer or greyer
            const float value = dice(2) - 0.5f;  // lighter or darker
            const uint32_t own = seed + static_cast<uint32_t>(ci * kTileVariants + cj) * 31u;
            const float blotch = Fbm(own, u, v, 3 * kTileVariants, 3);
            const float grain = Fbm(seed + 5u, u, v, 32 * kTileVariants, 2);
            const float fleck = Smooth(0.78f, 0.92f, Fbm(seed + 9u, u, v, 64 * kTileVariants, 1));
            // The worn edge: its width wanders along the edge, and some corners lose a rounded chip.
            const float edge = std::min(std::min(x, 1.0f - x), std::min(y, 1.0f - y));
            const float wander = 0.03f + 0.08f * Fbm(own + 17u, u, v, 6 * kTileVariants, 2);
            const float cx = x < 0.5f ? x : 1.0f - x, cy = y < 0.5f ? y : 1.0f - y;
            const int corner = (x < 0.5f ? 0 : 1) + (y < 0.5f ? 0 : 2);
            const float chip = dice(10 + static_cast<uint32_t>(corner)) > 0.6f
                                   ? 1.0f - Smooth(0.04f, 0.10f, std::hypot(cx, cy))
                                   : 0.0f;
            const float worn = std::max(1.0f - Smooth(0.0f, wander, edge), chip);
            // A fine crack across about one tile in four, each its own way.
            float crack = 0.0f;
            if (dice(3) > 0.72f) {
                const float slope = 1.6f * (dice(4) - 0.5f), at = 0.25f + 0.5f * dice(5);
                const float line =
                    y - at - slope * (x - 0.5f) - 0.08f * (Fbm(own + 23u, u, v, 8 * kTileVariants, 2) - 0.5f);
                crack = (1.0f - Smooth(0.0f, 0.010f, std::fabs(line))) * Smooth(0.1f, 0.3f, x) *
                        (1.0f - Smooth(0.6f, 0.85f, x));
            }
            float k =
                0.91f + 0.10f * value + 0.10f * (blotch - 0.5f) + 0.06f * (grain - 0.5f) - 0.05f * fleck;
            k *= 1.0f - 0.12f * worn - 0.22f * crack;
            return {k * (1.0f + 0.05f * tint), k * (0.99f + 0.01f * tint), k * (0.97f - 0.07f * tint)};
        },
        128 * kTileVariants);
}

// Wooden crate face: a frame of boards round the edge, vertical planks inside with grain and
// dark gaps between them.
Rgba CrateFace(uint32_t seed) {
    return PaintTexels([&](float u, float v) -> Texel {
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        const bool frame = edge < 0.16f;
        const float along = frame && (u < 0.16f || u > 0.84f) ? v : u;
        const float across = frame && (u < 0.16f || u > 0.84f) ? u : v;
        const float grain = Fbm(seed, along * 0.25f, across * 4.0f, 8, 3);
        float k = 0.80f + 0.22f * grain;
        if (!frame) {
            const float plank = std::fmod(u * 3.0f, 1.0f);
            k *= 0.55f + 0.45f * Smooth(0.0f, 0.06f, std::min(plank, 1.0f - plank));
        } else {
            k *= 1.08f;
        }
        // A dark line where the frame meets the planks, and a darker rim at the very edge.
        k *= 0.6f + 0.4f * Smooth(0.0f, 0.02f, std::abs(edge - 0.16f));
        k *= 0.75f + 0.25f * Smooth(0.0f, 0.03f, edge);
        return {k, k, k};
    });
}

// A rock's faces: weathered stone, greys multiplied by the rock's colour: large soft patches,
// fine speckles, a few dark pits and a lighter, worn border (the bevels show the border).
Rgba RockFace(uint32_t seed) {
    return PaintTexels([&](float u, float v) -> Texel {
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        const float patches = Fbm(seed, u, v, 3, 4);
        const float speckle = Fbm(seed + 7u, u, v, 48, 1);
        const float pits = Smooth(0.72f, 0.82f, Fbm(seed + 13u, u, v, 12, 2));
        const float vein = 1.0f - Smooth(0.0f, 0.02f, std::fabs(Fbm(seed + 21u, u, v, 4, 3) - 0.5f));
        float k = 0.80f + 0.22f * (patches - 0.5f) + 0.10f * (speckle - 0.5f) - 0.22f * pits - 0.12f * vein;
        k += 0.10f * (1.0f - Smooth(0.0f, 0.09f, edge));
        return {k * 1.02f, k, k * 0.97f};
    });
}

// The block's sides: painted wood, the paint worn through to the pale wood on the edges (the
// texture's border, which the bevels show) and chipped a little inside them, with a faint grain
// under the paint. In colour: the block's material is white.
Rgba BlockWood(uint32_t seed) {
    return PaintTexels([&](float u, float v) -> Texel {
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        const float grain = Fbm(seed, u * 0.35f, v * 6.0f, 8, 3);
        const float rings =
            0.5f + 0.5f * std::sin(6.2831853f * (9.0f * v + 2.5f * Fbm(seed + 4u, u, v, 4, 2)));
        // Paint gone on the edge itself, and in patches that reach a little way in.
        const float patches = Fbm(seed + 9u, u, v, 10, 3);
        const float reach = 0.072f + 0.05f * Smooth(0.45f, 0.8f, patches);
        const float worn = 1.0f - Smooth(reach - 0.02f, reach + 0.01f, edge);
        const float paintShade = 0.93f + 0.05f * grain + 0.03f * rings;
        const float r = 0.95f * paintShade, g = 0.47f * paintShade, b = 0.16f * paintShade;
        const float wood = 0.86f + 0.10f * grain - 0.06f * rings;
        const float wr = 0.90f * wood, wg = 0.70f * wood, wb = 0.46f * wood;
        return {r + (wr - r) * worn, g + (wg - g) * worn, b + (wb - b) * worn};
    });
}

// The block's end faces: a raised ring and a dot, so the two ends read apart from its sides.
Rgba BlockCap() {
    return PaintTexels([](float u, float v) -> Texel {
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        const float ring = 1.0f - Smooth(0.025f, 0.04f, std::abs(r - 0.30f));
        const float dot = 1.0f - Smooth(0.07f, 0.085f, r);
        const float shadow = 1.0f - Smooth(0.0f, 0.05f, std::abs(r - 0.35f));  // below the ring
        const float k = 1.0f - 0.42f * std::max(ring, dot) - 0.12f * shadow;
        return {k, k, k};
    });
}

// The goal's inset, drawn glowing: a dark recess along the edge, a bright rim inside it and a
// soft glow over the middle; white, so the material gives the colour; alpha is the coverage.
Rgba GoalInset() {
    return PaintTexels([&](float u, float v) -> Texel {
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        const float recess = Smooth(0.0f, 0.02f, edge) * (1.0f - Smooth(0.05f, 0.08f, edge));
        const float rim = 1.0f - Smooth(0.0f, 0.035f, std::abs(edge - 0.11f));
        const float glow = 0.55f + 0.3f * Smooth(0.1f, 0.5f, edge);
        const float light = std::max(rim, glow * Smooth(0.06f, 0.12f, edge));
        // The recess is dark (colour 0 at up to 0.6 coverage), the rest light.
        const float a = std::max(light, 0.6f * recess);
        const float k = a > 0.0f ? light / a : 0.0f;
        return {k, k, k, a};
    });
}

// The light rising from the goal's rim: white, strongest at the foot (v = 0) and gone by the top,
// with soft upright streaks so it shimmers as the camera turns round it; alpha is the light.
Rgba GoalGlow(uint32_t seed) {
    return PaintTexels([&](float u, float row) -> Texel {
        const float v = 1.0f - row;  // the image's first row is the top of the texture
        const float streaks = 0.75f + 0.25f * Fbm(seed, u, v * 0.05f, 6, 2);
        const float rise = std::pow(1.0f - v, 2.2f);
        const float foot = 1.0f - Smooth(0.0f, 0.08f, v);
        return {1.0f, 1.0f, 1.0f, std::clamp(0.65f * rise * streaks + 0.25f * foot, 0.0f, 1.0f)};
    });
}

// Contact shade where a tile meets an obstacle, black with the darkness in alpha: the left half
// darkens a neighbouring tile from its edge at the bottom (v = 0) inwards, the right half from
// its corner at the bottom left.
Rgba ContactShade() {
    Rgba img;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const bool corner = x >= kTextureSize / 2;
            const float u = (static_cast<float>(x % (kTextureSize / 2)) + 0.5f) / (kTextureSize / 2),
                        v = (static_cast<float>(kTextureSize - 1 - y) + 0.5f) / kTextureSize;
            const float d = corner ? std::hypot(u, v) : v;
            const float a = 0.62f * std::pow(1.0f - Smooth(0.0f, 0.5f, d), 1.3f);
            img.Set(x, y, 0.0f, 0.0f, 0.0f, a);
        }
    }
    return img;
}

// Foam where the water meets the board, white with its strength in alpha. The lower half is a
// strip across a tile's side, from under the tile (v = 0) outwards to v = 0.5, repeating along u.
// The upper half is the rounded piece at an outer corner: the same foam by distance from its
// corner at u = 1, v = 1.
Rgba WaterFoam(uint32_t seed) {
    Rgba img;
    // It rises from nothing (under the tile's side, where the camera sees below the board's
    // edge) to a soft crest where the side stands over the water, then fades out in flecks.
    const auto foam = [&](float across, float u, float v) {
        if (across >= 1.0f) return 0.0f;
        const float rise = Smooth(0.0f, 0.25f, across);
        const float fade = std::pow(1.0f - Smooth(0.22f, 1.0f, across), 1.4f);
        const float flecks = Smooth(0.3f, 0.8f, Fbm(seed, u, v, 8, 3));
        const float ripple =
            0.5f + 0.5f * std::sin(6.2831853f * (2.5f * across - 0.4f * Fbm(seed + 3u, u, v, 4, 2)));
        const float crest = std::exp(-std::pow((across - 0.25f) / 0.07f, 2.0f));
        return std::clamp(rise * fade * (0.16f + 0.22f * flecks * ripple) + 0.22f * crest, 0.0f, 0.6f);
    };
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kTextureSize,
                        v = (static_cast<float>(kTextureSize - 1 - y) + 0.5f) / kTextureSize;
            float a = 0.0f;
            if (v < 0.5f) {
                a = foam(v / 0.5f, u, v);
            } else {
                const float across = std::hypot(1.0f - u, (1.0f - v) / 0.5f);
                a = foam(across, u, v);
            }
            img.Set(x, y, 1.0f, 1.0f, 1.0f, a);
        }
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_play_assets OUTPUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    for (const char* sub : {"Sounds", "Textures"}) {
        fs::create_directories(out / sub, ec);
        if (ec) {
            std::fprintf(stderr, "gen_play_assets: cannot create %s: %s\n", (out / sub).string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    bool ok = true;
    const auto check = [&](bool written, const char* name) {
        if (!written) {
            std::fprintf(stderr, "gen_play_assets: cannot write %s\n", (out / name).string().c_str());
            ok = false;
        }
    };
    check(WriteWav(out / "Sounds/roll-a.wav", RollLanding(150.0f, 101u, 0.42f)), "Sounds/roll-a.wav");
    check(WriteWav(out / "Sounds/roll-b.wav", RollLanding(128.0f, 202u, 0.45f)), "Sounds/roll-b.wav");
    check(WriteWav(out / "Sounds/bump.wav", Bump(303u)), "Sounds/bump.wav");
    check(WriteWav(out / "Sounds/click.wav", WoodClick(1250.0f, 0.06f)), "Sounds/click.wav");
    check(WriteWav(out / "Sounds/complete-sting.wav", Sting()), "Sounds/complete-sting.wav");
    check(WriteWav(out / "Sounds/tick-a.wav", Pluck(880.0f, 0.25f, 18.0f)), "Sounds/tick-a.wav");
    check(WriteWav(out / "Sounds/tick-b.wav", WoodClick(520.0f, 0.09f)), "Sounds/tick-b.wav");
    check(WaterColour(11u, 4, 0.10f, 0.38f, 0.55f, 0.22f, 0.62f, 0.78f)
              .Write(out / "Textures/water-colour1.png"),
          "Textures/water-colour1.png");
    check(WaterColour(23u, 3, 0.06f, 0.30f, 0.50f, 0.16f, 0.52f, 0.70f)
              .Write(out / "Textures/water-colour2.png"),
          "Textures/water-colour2.png");
    check(Bump(37u, 4, 12.0f).Write(out / "Textures/water-bump1.png"), "Textures/water-bump1.png");
    check(Bump(53u, 6, 9.0f).Write(out / "Textures/water-bump2.png"), "Textures/water-bump2.png");
    check(Distortion(71u, 3).Write(out / "Textures/water-distortion.png"), "Textures/water-distortion.png");
    check(TileGrain(83u).Write(out / "Textures/board-tile.png"), "Textures/board-tile.png");
    check(CrateFace(97u).Write(out / "Textures/board-crate.png"), "Textures/board-crate.png");
    check(RockFace(149u).Write(out / "Textures/board-rock.png"), "Textures/board-rock.png");
    check(BlockCap().Write(out / "Textures/block-cap.png"), "Textures/block-cap.png");
    check(BlockWood(139u).Write(out / "Textures/block-wood.png"), "Textures/block-wood.png");
    check(GoalInset().Write(out / "Textures/goal-inset.png"), "Textures/goal-inset.png");
    check(ContactShade().Write(out / "Textures/contact-shade.png"), "Textures/contact-shade.png");
    check(WaterFoam(113u).Write(out / "Textures/water-foam.png"), "Textures/water-foam.png");
    check(GoalGlow(127u).Write(out / "Textures/goal-glow.png"), "Textures/goal-glow.png");
    return ok ? 0 : 1;
}
