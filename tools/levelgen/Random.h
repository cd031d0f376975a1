// A small seeded random source for the level generator: SplitMix64 seeding a xoshiro256**
// stream, with integer and chance draws written out here so the same seed gives the same
// boards with every standard library. Not for anything that needs unpredictability.
#pragma once

#include <cstdint>

namespace tumbrix::levelgen {

// One step of SplitMix64; also used to mix several numbers into one seed.
inline std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A seed derived from a base seed and up to three indices (set, slot, attempt, ...).
inline std::uint64_t MixSeed(std::uint64_t base, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0) {
    std::uint64_t state = base;
    std::uint64_t out = SplitMix(state);
    for (const std::uint64_t part : {a, b, c}) {
        state ^= part + 0x632BE59BD9B4E019ull + (out << 6) + (out >> 2);
        out = SplitMix(state);
    }
    return out;
}

class Random {
public:
    explicit Random(std::uint64_t seed) {
        std::uint64_t state = seed;
        for (auto& word : s_) word = SplitMix(state);
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

    // Uniform in 0 .. bound-1 (bound >= 1), by multiply-shift; the bias is far below anything
    // the generator could notice.
    std::uint32_t Below(std::uint32_t bound) {
        return static_cast<std::uint32_t>(((Next() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
    }

    // Uniform in lo .. hi, both included (lo <= hi).
    std::int32_t Between(std::int32_t lo, std::int32_t hi) {
        return lo + static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(hi - lo + 1)));
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    bool Chance(double p) { return Unit() < p; }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

}  // namespace tumbrix::levelgen
