/*
 * Hands out eggs and decides which kind comes next. InitRoutine registers the templates and fills
 * the pools; GetEgg then takes eggs from them, and cleaning an egg gives it back. SetNextEggType
 * draws the coming kind and GetNextEggType reads it, drawing first if NextEggType is still Egg10.
 * SimulatedEggs serves a cached list, which GetEgg and IncreasePool mark stale by zeroing its
 * epoch.
 */
#include "game/EggMachine.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "game/Egg.h"
#include "game/GameManager.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {

Engine::Routine EggMachine::InitRoutine() {
    poolDic.Clear();
    simulatedEpoch = 0;
    // Templates go in before the loop, because IncreasePool logs an error and adds nothing for a
    // kind without one.
    if (Database* db = Database::Instance()) UseEggTemplates(poolDic, db->EggDic);
    for (int k = 0; k < kEggKindCount; ++k) {
        const auto kind = static_cast<EnumEgg>(k);
        IncreasePool(kind, StartingPoolSize(kind));
    }
    co_await Engine::NextFrame{};
}

void EggMachine::IncreasePool(EnumEgg key, int num) {
    if (!poolDic.HasTemplate(key)) {
        Engine::Log::Error("EggDic {0} is null", ToString(key));
        return;
    }
    poolDic.Grow(key, num);
    simulatedEpoch = 0;
}

Egg* EggMachine::GetEgg(EnumEgg key) {
    if (!poolDic.HasTemplate(key)) {
        Engine::Log::Error("EggDic {0} is null", ToString(key));
        return nullptr;
    }
    // Taking may grow the pool.
    simulatedEpoch = 0;
    return poolDic.Take(key, kGrowStep);
}

EnumEgg EggMachine::GetLevelUpEgg(EnumEgg egg) {
    const int k = static_cast<int>(egg);
    // Egg4 gives Egg5, Egg10 stays Egg10, and a value outside 0 to 10 falls back to Egg0.
    if (k < 0 || k > 10) return EnumEgg::Egg0;
    return static_cast<EnumEgg>(k == 10 ? 10 : k + 1);
}

EnumEgg EggMachine::GetNextEggType() {
    if (NextEggType == EnumEgg::Egg10) SetNextEggType();
    return NextEggType;
}

void EggMachine::SetNextEggType() {
    if (GameManager::gameMode() == EnumGameMode::Melsa) {
        NextEggType = EnumEgg::Egg0;
        sameEggCounter = 0;
        lastEggType = EnumEgg::Egg0;
        return;
    }
    // Evaluated in order; the three-way draw happens only when the first two don't decide.
    const bool fresh =
        lastEggType == EnumEgg::Egg10 || sameEggCounter > 2 || Engine::Random::Range(0, 3) != 0;
    // While the counter is 0, 1 or 2, one draw in three repeats the last kind; at 3 a fresh pick
    // is forced. A fresh pick runs from Egg0 to Egg4 and may match the last kind again.
    if (fresh) {
        const auto t = static_cast<EnumEgg>(Engine::Random::Range(0, 5));
        sameEggCounter = 0;
        lastEggType = t;
        NextEggType = t;
    } else {
        ++sameEggCounter;
        NextEggType = lastEggType;
    }
}

std::vector<Egg*> EggMachine::GetAllActiveEggList() const {
    std::vector<Egg*> list;
    poolDic.ForEach([&](EnumEgg, Egg& egg) {
        if (egg.GetGameObject().ActiveSelf()) list.push_back(&egg);
    });
    return list;
}

const std::vector<Egg*>& EggMachine::SimulatedEggs() const {
    // Switching an object or a body on or off, and destroying one, moves the epoch.
    const unsigned epoch = GetContext().ActivationEpoch();
    if (simulatedEpoch == epoch) return simulated;
    simulated.clear();
    poolDic.ForEach([&](EnumEgg, Egg& egg) {
        if (egg.GetGameObject().ActiveSelf() && egg.Rb != nullptr && egg.Rb->Simulated())
            simulated.push_back(&egg);
    });
    simulatedEpoch = epoch;
    return simulated;
}

void EggMachine::StopAllEggs() {
    poolDic.ForEach([](EnumEgg, Egg& egg) { egg.StopEgg(); });
}

void EggMachine::Retry() {
    // Egg10 here makes GetNextEggType draw again, and in lastEggType it rules out a repeat from
    // the previous game.
    NextEggType = EnumEgg::Egg10;
    sameEggCounter = 0;
    lastEggType = EnumEgg::Egg10;
    poolDic.ForEach([](EnumEgg, Egg& egg) { egg.Clean(); });
}

}  // namespace Tovarin::Nestfall
