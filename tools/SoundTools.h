// The pieces every sound generator of the build shares: mono 16-bit WAV writing, a deterministic
// noise source (so every build writes the same bytes), peak normalising and click-free ramps.
// Header-only, for the build-time generators in tools/; the game itself never includes it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace tumbrix::tools {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

inline bool WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return static_cast<bool>(out);
}

// A small deterministic generator so every build produces the same bytes.
struct Lcg {
    uint32_t state;
    float Next() {  // in [-1, 1)
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

inline void Normalise(Samples& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

// Short ramps at both ends so a clip starts and stops without a click.
inline void Ramp(Samples& s, float in, float out) {
    const auto n = std::min(s.size() / 2, static_cast<std::size_t>(in * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
    const auto m = std::min(s.size() / 2, static_cast<std::size_t>(out * kSampleRate));
    for (std::size_t i = 0; i < m; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(m);
}

inline void Fade(Samples& s, float seconds) {
    Ramp(s, seconds, seconds);
}

}  // namespace tumbrix::tools
