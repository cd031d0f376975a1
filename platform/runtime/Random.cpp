// PCG32 (O'Neill, "PCG: a family of simple fast space-efficient statistically good algorithms")
// with Lemire-style rejection so Range(min, max) has no modulo bias.
#include "platform/runtime/Random.h"

namespace platform {

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    NextUint32();
    state_ += seed;
    NextUint32();
}

std::uint32_t Random::NextUint32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;  // 2^32 mod span
    std::uint32_t r = NextUint32();
    while (r < limit) r = NextUint32();
    return static_cast<int>(static_cast<std::int64_t>(min) + (r % span));
}

float Random::Value() {
    return static_cast<float>(NextUint32() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace platform
