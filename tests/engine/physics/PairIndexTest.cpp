/*
 * Checks PairIndex, a table from PairKey to a position, against what a std::map would answer. One
 * test drives both with the same long random sequence and compares each answer; the others pin
 * down single rules on a few known keys: clearing, duplicate inserts, the trigger flag as part of
 * the key, and swapping. Each test builds its own index, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <tuple>

#include "engine/physics/PairIndex_local.h"

namespace {

using Engine::PhysicsDetail::PairIndex;
using Engine::PhysicsDetail::PairKey;

PairKey Key(std::uint64_t low, std::uint64_t high, bool trigger = false) {
    return PairKey{low, high, trigger};
}

// Random inserts, erases, lookups and a rare clear against a plain map: the table
// grows several times and its probes cross many erased slots.
TEST(PairIndex, AgreesWithAMapUnderRandomUse) {
    // The model holds what the index should hold after each step, and a mismatch names the step.
    // The fixed seed keeps the generator's sequence the same from run to run.
    PairIndex index;
    std::map<std::tuple<std::uint64_t, std::uint64_t, bool>, std::size_t> model;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> op(0, 999);
    // Few enough keys that erases hit: the probes cross many erased slots.
    std::uniform_int_distribution<std::uint64_t> id(0, 40);
    for (int step = 0; step < 60000; ++step) {
        // The model key is built from k and not from new draws, so both sides agree whatever order
        // the compiler evaluates the three arguments in.
        const PairKey k = Key(id(rng), id(rng), (id(rng) & 1) != 0);
        const auto mk = std::make_tuple(k.Low, k.High, k.Trigger);
        const int o = op(rng);
        // Out of 1000 draws, 450 insert, 300 erase, 249 look up and one clears, which makes about
        // 60 clears over the run.
        if (o < 450) {
            const std::size_t value = static_cast<std::size_t>(step);
            const bool added = index.insert(k, value);
            EXPECT_EQ(added, model.count(mk) == 0) << "step " << step;
            // A refused insert must leave the first value in place, so the model changes only when
            // the key was new.
            if (added) model[mk] = value;
        } else if (o < 750) {
            index.erase(k);
            model.erase(mk);
        } else if (o < 999) {
            const std::size_t* found = index.find(k);
            const auto it = model.find(mk);
            // Fatal on purpose: past this point a non-null found also means that `it` may be
            // dereferenced.
            ASSERT_EQ(found != nullptr, it != model.end()) << "step " << step;
            if (found != nullptr) {
                EXPECT_EQ(*found, it->second) << "step " << step;
            }
        } else {
            index.clear();
            model.clear();
        }
    }
    for (const auto& [mk, value] : model) {
        const std::size_t* found = index.find(Key(std::get<0>(mk), std::get<1>(mk), std::get<2>(mk)));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, value);
    }
}

TEST(PairIndex, ClearForgetsEveryKeyAndTheTableRefills) {
    PairIndex index;
    for (std::uint64_t i = 0; i < 1000; ++i)
        ASSERT_TRUE(index.insert(Key(i, i + 1), i));
    index.clear();
    for (std::uint64_t i = 0; i < 1000; ++i)
        EXPECT_EQ(index.find(Key(i, i + 1)), nullptr) << i;
    // A key inserted again after the clear gets its new position.
    EXPECT_TRUE(index.insert(Key(5, 6), 42));
    // Stops the test on a null result before the next line dereferences it.
    ASSERT_NE(index.find(Key(5, 6)), nullptr);
    EXPECT_EQ(*index.find(Key(5, 6)), 42u);
    EXPECT_FALSE(index.insert(Key(5, 6), 43)) << "a key already there is kept";
    EXPECT_EQ(*index.find(Key(5, 6)), 42u);
}

TEST(PairIndex, TriggerAndSolidPairsOfTheSameCollidersAreDifferentKeys) {
    PairIndex index;
    EXPECT_TRUE(index.insert(Key(1, 2, false), 10));
    EXPECT_TRUE(index.insert(Key(1, 2, true), 20));
    // Erasing the solid pair must leave the trigger pair at 20. A comparison or probe that ignored
    // the flag would lose both or return 10.
    index.erase(Key(1, 2, false));
    EXPECT_EQ(index.find(Key(1, 2, false)), nullptr);
    ASSERT_NE(index.find(Key(1, 2, true)), nullptr);
    EXPECT_EQ(*index.find(Key(1, 2, true)), 20u);
}

TEST(PairIndex, SwapExchangesContents) {
    PairIndex a;
    PairIndex b;
    a.insert(Key(1, 2), 1);
    b.insert(Key(3, 4), 2);
    a.Swap(b);
    EXPECT_EQ(a.find(Key(1, 2)), nullptr);
    ASSERT_NE(a.find(Key(3, 4)), nullptr);
    ASSERT_NE(b.find(Key(1, 2)), nullptr);
    EXPECT_EQ(*b.find(Key(1, 2)), 1u);
}

}  // namespace
