#pragma once
// Owns every egg of the game scene: one pool per kind, filled at start-up and grown
// by a fixed step, so no egg is made or destroyed in the middle of play. Chooses the
// next kind with a bounded tendency to repeat the last one.
#include <vector>

#include "common/Enums.h"
#include "common/KeyedPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Tovarin::Nestfall {

class Egg;

class EggMachine : public Engine::Component {
public:
    static constexpr int kGrowStep = 4;

    /// The kind the player gets next; Egg_10 means not chosen yet.
    EnumEgg NextEggType = EnumEgg::Egg10;

    Engine::Routine InitRoutine();
    void IncreasePool(EnumEgg key, int num);
    /// A free egg of the kind (left inactive for the caller), or null without a template.
    Egg* GetEgg(EnumEgg key);
    static EnumEgg GetLevelUpEgg(EnumEgg egg);
    EnumEgg GetNextEggType();
    void SetNextEggType();
    /// Every egg in use, kind by kind.
    std::vector<Egg*> GetAllActiveEggList() const;
    /// The active eggs whose body is simulated (in play, or frozen by no one), in pool
    /// order: what the per-frame scans of the field walk. Made again only when something
    /// was switched on or off, which the scene's activation epoch tells.
    const std::vector<Egg*>& SimulatedEggs() const;
    void StopAllEggs();
    void Retry();

    const KeyedPool<EnumEgg, Egg>& PoolDic() const { return poolDic; }
    /// Forced repeats of the last fresh pick in a row; read by tests.
    int SameEggCounter() const { return sameEggCounter; }

private:
    KeyedPool<EnumEgg, Egg> poolDic;
    mutable std::vector<Egg*> simulated;
    mutable unsigned simulatedEpoch = 0;  // 0: to be made
    int sameEggCounter = 0;
    EnumEgg lastEggType = EnumEgg::Egg10;
};

}  // namespace Tovarin::Nestfall
