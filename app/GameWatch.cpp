/*
 * Follows the games being played and records a result for each one that ends. Observe advances the
 * frame count by one per call, and the change of the manager's state into Game and then GameOver
 * marks a game's start and end. The database's counts are not per game, so they are noted at the
 * start and subtracted at the end.
 */
#include "GameWatch.h"

#include <algorithm>
#include <cstdio>

#include "common/Enums.h"
#include "engine/scene/Context.h"
#include "game/Egg.h"
#include "game/GameManager.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {

int GameWatch::TotalMerges(Engine::Context& context) {
    Database* db = context.FindObjectOfType<Database>();
    if (db == nullptr) return 0;
    int n = 0;
    for (int k = 0; k < kEggKindCount; ++k)
        n += db->GetEggMergeCount(static_cast<EnumEgg>(k));
    return n;
}

// Gives all zeros when there is no database.
std::array<int, kEggKindCount> GameWatch::EggCounts(Engine::Context& context) {
    std::array<int, kEggKindCount> counts{};
    if (Database* db = context.FindObjectOfType<Database>()) {
        for (int k = 0; k < kEggKindCount; ++k)
            counts[static_cast<std::size_t>(k)] = db->GetEggCount(static_cast<EnumEgg>(k));
    }
    return counts;
}

GameManager* GameWatch::Observe(Engine::Context& context) {
    ++frame_;
    // Looked up quietly: between scenes there is no controller, and that is fine.
    GameManager* gm = context.FindObjectOfType<GameManager>();
    // The frame is already counted here, so frame numbers also include the time between scenes.
    if (gm == nullptr || !gm->IsInit()) return nullptr;
    if (gm->NowGameState == EnumGameState::Game) {
        if (!inGame_) {
            inGame_ = true;
            gameStartFrame_ = frame_;
            mergesAtStart_ = TotalMerges(context);
            eggsAtStart_ = EggCounts(context);
            largestKind_ = 0;
        }
        for (Egg* e : context.FindObjectsOfType<Egg>()) {
            // The egg still held by the dropper is not in the field yet, so it does not count.
            if (e != gm->NowEgg) largestKind_ = std::max(largestKind_, static_cast<int>(e->EggType));
        }
    } else if (gm->NowGameState == EnumGameState::GameOver && inGame_) {
        inGame_ = false;
        ++games_;
        // With 120 merges stored at the start and 150 now, this game made 30.
        const int merges = TotalMerges(context) - mergesAtStart_;
        merges_ += merges;
        // Eggs first holds the stored totals; the loop below takes off the starting counts.
        GameResult result{games_, frame_, gm->UserScore(), EggCounts(context)};
        for (std::size_t k = 0; k < result.Eggs.size(); ++k)
            result.Eggs[k] -= eggsAtStart_[k];
        results_.push_back(result);
        // Without a name the result is kept but nothing is printed.
        if (who_.empty()) return gm;
        std::printf("%s game %d: score %d, merges %d, largest Egg_%d, frames %lld\n", who_.c_str(), games_,
                    gm->UserScore(), merges, largestKind_, frame_ - gameStartFrame_);
        std::fflush(stdout);
    }
    return gm;
}

}  // namespace Tovarin::Nestfall
