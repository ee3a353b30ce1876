#pragma once
// The one random generator the game shares: PCG32 (O'Neill), process-wide. The same
// seed gives the same numbers on every platform and compiler, which replays and
// tests rely on. Before the first InitState it is seeded from the system's entropy.
// Safe to call from several threads; the order the threads draw in is then up to them.
#include <cstdint>

namespace Engine {

class Random {
public:
    Random() = delete;

    /// Restarts the sequence from `seed`.
    static void InitState(std::uint32_t seed);

    /// Uniform integer in [minInclusive, maxExclusive), without modulo bias.
    /// Returns minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);

    /// Uniform float between the bounds, both included. The bounds may come in either
    /// order; Range(a, a) is a.
    static float Range(float minInclusive, float maxInclusive);

    /// Uniform float in [0, 1], both ends included (24 bits of resolution).
    static float Value();

    /// The next 32 raw bits of the generator.
    static std::uint32_t NextUInt32();
};

}  // namespace Engine
