#pragma once
// The cut-scene player of the game scene: a template and a pool per cut scene, and
// a stack of the ones on show. The newest plays on top; those beneath stand frozen
// until every newer one has ended.
#include <string>
#include <string_view>
#include <vector>

#include "common/Enums.h"
#include "common/KeyedPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Animator;
class SortingGroup;
}  // namespace Engine

namespace Tovarin::Nestfall {

/// One cut scene: a looping animation that ends itself after LoopCount passes.
class HCutScene : public Engine::Component {
public:
    HCutScene();

    int LoopCount = 2;

    void Awake() override;
    void SetCutScene(bool infinite);
    void SetSorting(int index);
    void Pause(bool trueIsPause);
    void EndAnim();
    void Clean();
    void PlaySESound(std::string_view msg);
    void PlayHSESound(std::string_view msg) { PlaySESound(msg); }
    void PlayHVoiceSound(std::string_view msg);

    int LoopNow() const { return loopNow; }
    bool Infinite() const { return infinite; }
    Engine::Animator* Anim() const { return anim; }
    int SortingOrder() const;

private:
    int loopNow = 0;
    Engine::SortingGroup* group = nullptr;
    Engine::Animator* anim = nullptr;
    bool infinite = false;
};

class HMachine : public Engine::Component {
public:
    static constexpr int kGrowStep = 3;
    static constexpr int kFirstSortingOrder = 1000;

    /// "HCutScene_" and the kind's value in two digits.
    static std::string KeyOf(EnumEgg type);

    Engine::Routine InitRoutine();
    HCutScene* SetCutScene(EnumEgg type);
    void EndHCutScene(HCutScene* e);
    void SetSorting();
    void IncreasePool(const std::string& key, int num);
    void PauseAll();
    void Retry();

    const std::vector<HCutScene*>& PlayList() const { return playList; }
    const KeyedPool<std::string, HCutScene>& ListDic() const { return listDic; }

private:
    KeyedPool<std::string, HCutScene> listDic;
    std::vector<HCutScene*> playList;
};

}  // namespace Tovarin::Nestfall
