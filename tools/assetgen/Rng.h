#pragma once
// A small seeded generator (SplitMix64) so every run draws the same numbers on
// every platform; std distributions are not portable, so none are used.
#include <cstdint>

namespace Tovarin::Nestfall::AssetGen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / 16777216.0f; }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    /// Uniform integer in [lo, hiExclusive).
    int Int(int lo, int hiExclusive) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hiExclusive - lo));
    }

private:
    std::uint64_t state_;
};

/// A stable hash of a few integers, for per-cell noise without a generator.
inline std::uint32_t HashInts(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0) {
    std::uint32_t h = 2166136261u;
    for (std::int32_t v : {a, b, c}) {
        h ^= static_cast<std::uint32_t>(v);
        h *= 16777619u;
        h ^= h >> 13;
    }
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}
inline float HashUnit(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0) {
    return static_cast<float>(HashInts(a, b, c) >> 8) / 16777216.0f;
}

}  // namespace Tovarin::Nestfall::AssetGen
