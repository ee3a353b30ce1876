#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// Seeds whose first draw has its top 24 bits all clear / all set, found by search, so
// both ends of the float ranges can be shown to come up.
constexpr std::uint32_t kSeedFirstDrawLowest = 7926344;
constexpr std::uint32_t kSeedFirstDrawHighest = 72881006;

TEST(Random, MatchesThePcg32ReferenceSequence) {
    // The reference demo's output for seed 42 on stream 54: proves the same numbers
    // come out on every platform.
    Random::InitState(42);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t e : expected)
        EXPECT_EQ(Random::NextUInt32(), e);
}

TEST(Random, SameSeedGivesTheSameSequence) {
    const auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<double> values;
        for (int k = 0; k < 50; ++k) {
            values.push_back(Random::Range(0, 1000));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(Random, IntRangeStaysInBoundsAndHitsEveryValue) {
    Random::InitState(1);
    const struct {
        int min;
        int max;
    } ranges[] = {{0, 3}, {0, 5}, {-3, 4}, {10, 11}};
    for (const auto& r : ranges) {
        std::vector<int> hits(static_cast<std::size_t>(r.max - r.min), 0);
        for (int k = 0; k < 10000; ++k) {
            const int v = Random::Range(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LT(v, r.max);
            ++hits[static_cast<std::size_t>(v - r.min)];
        }
        for (std::size_t k = 0; k < hits.size(); ++k) {
            EXPECT_GT(hits[k], 0) << "value " << r.min + static_cast<int>(k) << " never drawn";
        }
    }
}

TEST(Random, IntRangeIsEvenlySpread) {
    // 600000 draws over 6 values: each count within 2% of 100000 is far past chance
    // failing (about 6 standard deviations), and the seed makes it repeatable anyway.
    Random::InitState(2024);
    int counts[6] = {};
    for (int k = 0; k < 600000; ++k)
        ++counts[Random::Range(0, 6)];
    for (const int c : counts)
        EXPECT_NEAR(c, 100000, 2000);
}

TEST(Random, IntRangeEdgeCases) {
    Random::InitState(3);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int k = 0; k < 1000; ++k) {
        const int v = Random::Range(INT_MIN, INT_MAX);  // the widest span must not overflow
        ASSERT_LT(v, INT_MAX);
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);

    Random::InitState(kSeedFirstDrawLowest);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::InitState(kSeedFirstDrawHighest);
    EXPECT_EQ(Random::Value(), 1.0f);

    Random::InitState(kSeedFirstDrawLowest);
    EXPECT_EQ(Random::Range(-0.1f, 0.1f), -0.1f);
    Random::InitState(kSeedFirstDrawHighest);
    EXPECT_EQ(Random::Range(-0.1f, 0.1f), 0.1f);
    Random::InitState(kSeedFirstDrawHighest);
    EXPECT_EQ(Random::Range(3.0f, 7.0f), 7.0f);
}

TEST(Random, FloatDrawsStayInsideTheirBounds) {
    Random::InitState(5);
    double sum = 0.0;
    for (int k = 0; k < 100000; ++k) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = Random::Range(-0.1f, 0.1f);
        ASSERT_GE(r, -0.1f);
        ASSERT_LE(r, 0.1f);
        const float swapped = Random::Range(2.0f, -2.0f);  // bounds in either order
        ASSERT_GE(swapped, -2.0f);
        ASSERT_LE(swapped, 2.0f);
        const float wide = Random::Range(-3.4e38f, 3.4e38f);
        ASSERT_GE(wide, -3.4e38f);
        ASSERT_LE(wide, 3.4e38f);
    }
    EXPECT_NEAR(sum / 100000.0, 0.5, 0.01);
}

}  // namespace
}  // namespace Engine
