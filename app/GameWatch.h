#pragma once
// Watches the game scene from outside, once per frame, and prints a line for every
// finished game: "<who> game N: score S, merges M, largest Egg_K, frames F". The
// autoplay bot and replays print the same line, so their runs can be compared.
#include <array>
#include <string>
#include <vector>

#include "common/Enums.h"

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

class GameManager;

/// What a finished game left: what a replay must reach again to prove its scores.
struct GameResult {
    int Game = 0;            // 1 for the run's first game
    long long EndFrame = 0;  // the run's frame at which the game was seen over
    int Score = 0;
    std::array<int, kEggKindCount> Eggs{};  // eggs of each kind put into play in the game

    bool operator==(const GameResult&) const = default;
};

class GameWatch {
public:
    /// `who` starts each printed line; an empty one prints nothing.
    explicit GameWatch(std::string who) : who_(std::move(who)) {}

    /// Call once per frame, before the frame runs. Returns the game controller
    /// when the game scene is up and started, else nullptr.
    GameManager* Observe(Engine::Context& context);

    int Games() const { return games_; }
    int Merges() const { return merges_; }
    /// Frames observed so far.
    long long Frame() const { return frame_; }
    /// Every finished game, in order.
    const std::vector<GameResult>& Results() const { return results_; }

private:
    static int TotalMerges(Engine::Context& context);
    static std::array<int, kEggKindCount> EggCounts(Engine::Context& context);

    std::string who_;
    long long frame_ = 0;
    long long gameStartFrame_ = 0;
    int mergesAtStart_ = 0;
    int largestKind_ = 0;
    int games_ = 0;
    int merges_ = 0;
    bool inGame_ = false;
    std::array<int, kEggKindCount> eggsAtStart_{};
    std::vector<GameResult> results_;
};

}  // namespace Tovarin::Nestfall
