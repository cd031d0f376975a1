// The game's random generator: integers in [min, max) and floats in [min, max], seedable.
// A fixed algorithm (PCG32) so a seed gives the same sequence on every platform; the runtime
// seeds it from its construction argument, never from a clock.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value();
    std::uint32_t NextUint32();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace platform
