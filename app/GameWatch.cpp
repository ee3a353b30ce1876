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

GameManager* GameWatch::Observe(Engine::Context& context) {
    ++frame_;
    // Looked up quietly: between scenes there is no controller, and that is fine.
    GameManager* gm = context.FindObjectOfType<GameManager>();
    if (gm == nullptr || !gm->IsInit()) return nullptr;
    if (gm->NowGameState == EnumGameState::Game) {
        if (!inGame_) {
            inGame_ = true;
            gameStartFrame_ = frame_;
            mergesAtStart_ = TotalMerges(context);
            largestKind_ = 0;
        }
        for (Egg* e : context.FindObjectsOfType<Egg>()) {
            if (e != gm->NowEgg) largestKind_ = std::max(largestKind_, static_cast<int>(e->EggType));
        }
    } else if (gm->NowGameState == EnumGameState::GameOver && inGame_) {
        inGame_ = false;
        ++games_;
        const int merges = TotalMerges(context) - mergesAtStart_;
        merges_ += merges;
        std::printf("%s game %d: score %d, merges %d, largest Egg_%d, frames %lld\n", who_.c_str(), games_,
                    gm->UserScore(), merges, largestKind_, frame_ - gameStartFrame_);
        std::fflush(stdout);
    }
    return gm;
}

}  // namespace Tovarin::Nestfall
