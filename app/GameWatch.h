#pragma once
// Watches the game scene from outside, once per frame, and prints a line for every
// finished game: "<who> game N: score S, merges M, largest Egg_K, frames F". The
// autoplay bot and replays print the same line, so their runs can be compared.
#include <string>

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

class GameManager;

class GameWatch {
public:
    explicit GameWatch(std::string who) : who_(std::move(who)) {}

    /// Call once per frame, before the frame runs. Returns the game controller
    /// when the game scene is up and started, else nullptr.
    GameManager* Observe(Engine::Context& context);

    int Games() const { return games_; }
    int Merges() const { return merges_; }
    /// Frames observed so far.
    long long Frame() const { return frame_; }

private:
    static int TotalMerges(Engine::Context& context);

    std::string who_;
    long long frame_ = 0;
    long long gameStartFrame_ = 0;
    int mergesAtStart_ = 0;
    int largestKind_ = 0;
    int games_ = 0;
    int merges_ = 0;
    bool inGame_ = false;
};

}  // namespace Tovarin::Nestfall
