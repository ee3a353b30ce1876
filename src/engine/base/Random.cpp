#include "engine/base/Random.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

namespace Engine {
namespace {

// PCG32 constants from the reference implementation; the stream is fixed so a
// seed alone picks the sequence.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = (54ULL << 1) | 1ULL;

constexpr std::uint64_t Step(std::uint64_t state) { return state * kMultiplier + kIncrement; }

constexpr std::uint32_t Output(std::uint64_t state) {
    const auto xorshifted = static_cast<std::uint32_t>(((state >> 18) ^ state) >> 27);
    const auto rot = static_cast<std::uint32_t>(state >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

// pcg32_srandom: the state the reference reaches for this seed and stream.
constexpr std::uint64_t SeededState(std::uint64_t seed) { return Step(Step(0) + seed); }

std::uint64_t EntropySeed() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now;
}

std::atomic<std::uint64_t>& State() {
    static std::atomic<std::uint64_t> state{SeededState(EntropySeed())};
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { State().store(SeededState(seed)); }

std::uint32_t Random::NextUInt32() {
    // Lock-free: whoever wins the exchange owns the old state's output.
    auto& state = State();
    std::uint64_t old = state.load(std::memory_order_relaxed);
    while (!state.compare_exchange_weak(old, Step(old), std::memory_order_relaxed)) {
    }
    return Output(old);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Lemire's multiply-and-reject: unbiased, and rarely needs a second draw.
    std::uint64_t product = std::uint64_t{NextUInt32()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0U - span) % span;
        while (low < threshold) {
            product = std::uint64_t{NextUInt32()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    // 2^24 evenly spaced steps from 0 to 1, both ends included.
    constexpr double kSteps = 16777215.0;
    return static_cast<float>(static_cast<double>(NextUInt32() >> 8) / kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    if (t >= 1.0f) return maxInclusive;
    // In double so the span of two extreme floats cannot overflow.
    const double a = minInclusive;
    const double b = maxInclusive;
    const auto result = static_cast<float>(a + (b - a) * static_cast<double>(t));
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

}  // namespace Engine
