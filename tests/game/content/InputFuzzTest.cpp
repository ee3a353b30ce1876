// The input fuzzer over all five scenes (see InputFuzz.h). Each test starts its
// seeds in one scene; a run may walk into every other one from there.
//
// A short run is part of the suite. For a long one:
//   NF_INPUT_FUZZ_FRAMES=1000000   frames over the five tests together (default 100000)
//   NF_INPUT_FUZZ_FIRST_SEED=N     seeds start at N instead of 0, to explore new ones
//   NF_INPUT_FUZZ_SEEDS=7,12       runs only these seeds (each in its own scene)
// scripts/input-fuzz.sh runs the five tests side by side with these set.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/InputFuzz.h"

using namespace GameTest;

namespace {

long long EnvNumber(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return end != text && value >= 0 ? value : fallback;
}

std::vector<std::uint32_t> ListedSeeds() {
    std::vector<std::uint32_t> seeds;
    const char* text = std::getenv("NF_INPUT_FUZZ_SEEDS");
    if (text == nullptr) return seeds;
    std::string list = text;
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t comma = list.find(',', at);
        const std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!item.empty())
            seeds.push_back(static_cast<std::uint32_t>(std::strtoul(item.c_str(), nullptr, 10)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return seeds;
}

// Frames of the random player for one seed: between 600 and 4000, so both short
// visits and long sessions are tried.
long long FramesOf(std::uint32_t seed) { return 600 + static_cast<long long>((seed * 2654435761u) % 3401u); }

void FuzzFrom(int scene) {
    const long long budget = EnvNumber("NF_INPUT_FUZZ_FRAMES", 100000) / 5;
    const auto first = static_cast<std::uint32_t>(EnvNumber("NF_INPUT_FUZZ_FIRST_SEED", 0));
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t s : ListedSeeds())
        if (static_cast<int>(s % 5) == scene) seeds.push_back(s);
    const bool listed = std::getenv("NF_INPUT_FUZZ_SEEDS") != nullptr;
    long long frames = 0;
    long long inputs = 0;
    std::array<long long, 5> perScene{};
    int runs = 0;
    int breaks = 0;
    std::uint32_t seed = first - first % 5 + static_cast<std::uint32_t>(scene);
    if (seed < first) seed += 5;
    for (std::size_t i = 0; listed ? i < seeds.size() : frames < budget; ++i) {
        const std::uint32_t s = listed ? seeds[i] : seed + 5 * static_cast<std::uint32_t>(i);
        const FuzzStart start = FuzzStart::FromSeed(s);
        std::vector<FuzzEvent> events;
        const FuzzOutcome outcome = FuzzRun(start).Explore(FramesOf(s), events);
        frames += outcome.Frames;
        for (std::size_t k = 0; k < perScene.size(); ++k)
            perScene[k] += outcome.SceneFrames[k];
        inputs += static_cast<long long>(events.size());
        ++runs;
        if (outcome.Broken) {
            ++breaks;
            const std::vector<FuzzEvent> small = Shrink(start, outcome, events);
            ADD_FAILURE() << Report(start, outcome, small);
            if (breaks >= 3) break;  // enough to mend first
        }
    }
    std::printf(
        "input fuzz from scene %d: %d seeds, %lld frames (title %lld, loading %lld, game %lld, "
        "gallery %lld, credits %lld), %lld inputs, %d broken\n",
        scene, runs, frames, perScene[0], perScene[1], perScene[2], perScene[3], perScene[4], inputs, breaks);
}

TEST(InputFuzz, FromTheTitle) { FuzzFrom(Content::kTitleScene); }
TEST(InputFuzz, FromTheLoadingScene) { FuzzFrom(Content::kLoadingScene); }
TEST(InputFuzz, FromTheGame) { FuzzFrom(Content::kGameScene); }
TEST(InputFuzz, FromTheGallery) { FuzzFrom(Content::kGalleryScene); }
TEST(InputFuzz, FromTheCredits) { FuzzFrom(Content::kCreditScene); }

}  // namespace
