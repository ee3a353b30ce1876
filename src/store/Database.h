#pragma once
// The progress store: egg and merge counts per kind, best score, outfit and the
// two clear flags, kept in the engine's prefs; and the content tables (merge
// scores, outfit animator controllers, egg templates) other parts look up.
// One persistent instance for the whole run, made from "Manager/Database".
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Enums.h"
#include "common/KeyedPool.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class AnimatorController;
class Context;
class Prefs;
}  // namespace Engine

namespace Tovarin::Nestfall {

class Egg;
class EggGameOver;

/// A table keyed by egg kind that keeps the order its kinds were added in.
template <typename T>
class EggTable {
public:
    bool Has(EnumEgg kind) const { return Get(kind) != nullptr; }
    T* Get(EnumEgg kind) const {
        for (const auto& [k, v] : entries_) {
            if (k == kind) return v;
        }
        return nullptr;
    }
    /// Adds unless the kind is already there: the first entry for a kind wins.
    void Add(EnumEgg kind, T* value) {
        if (!Has(kind)) entries_.emplace_back(kind, value);
    }
    const std::vector<std::pair<EnumEgg, T*>>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<std::pair<EnumEgg, T*>> entries_;
};

/// Eggs made per kind when a scene's egg pools are first filled.
constexpr int StartingPoolSize(EnumEgg kind) { return static_cast<int>(kind) <= 4 ? 10 : 6; }

/// Gives a pool one list per kind of the table, in the table's order, with its template.
template <typename T>
void UseEggTemplates(KeyedPool<EnumEgg, T>& pool, const EggTable<const T>& table) {
    for (const auto& [kind, egg] : table.Entries()) {
        pool.AddKey(kind);
        pool.SetTemplate(kind, egg->GetGameObject().SourcePrefab());
    }
}

class Database : public Engine::Component {
public:
    static Database* Instance();

    // Set by the template.
    std::vector<int> EggMergeScore;
    std::vector<std::shared_ptr<const Engine::AnimatorController>> ClothesAnimator;
    std::vector<std::shared_ptr<const Engine::AnimatorController>> ClothesGameOverAnimator;

    // Set by the template: fill a table from a resource folder's egg templates. Only
    // the egg classes know a template's kind, so the store does not read it itself.
    using EggDicLoader = void (*)(Engine::Context&, EggTable<const Egg>&);
    using EggGameOverDicLoader = void (*)(Engine::Context&, EggTable<const EggGameOver>&);
    EggDicLoader LoadEggDic = nullptr;
    EggGameOverDicLoader LoadEggGameOverDic = nullptr;

    // Loaded by InitRoutine; empty (not loaded) until then.
    bool HasEggDic() const { return eggDicLoaded_; }
    bool HasEggGameOverDic() const { return eggGameOverDicLoaded_; }
    EggTable<const Egg> EggDic;
    EggTable<const EggGameOver> EggGameOverDic;

    void Awake() override;

    Engine::Routine InitRoutine();
    Engine::Routine SetEggDic();
    Engine::Routine SetEggGameOverDic();

    int GetEggMergeScore(EnumEgg beforeMerge) const;
    std::shared_ptr<const Engine::AnimatorController> GetClothesAniamtor(int index) const;
    std::shared_ptr<const Engine::AnimatorController> GetClothesGameOverAniamtor(int index) const;

    void SetEquipClothes(int index);
    int GetEquipClothes() const;
    void SetBestScore(int value);
    int GetBestScore() const;

    void AddEggCount(EnumEgg type, int adder);
    int GetEggCount(EnumEgg type) const;
    void AddEggMergeCount(EnumEgg type, int adder);
    int GetEggMergeCount(EnumEgg type) const;
    void CheckAndSetAllClear();
    bool GetAllClear() const;
    void SetCheatClear(bool onOff);
    bool GetCheatClear() const;
    /// The first-play hint has been seen and put away ("FirstPlayHintSeen").
    void SetFirstPlayHintSeen(bool seen);
    bool GetFirstPlayHintSeen() const;

    static constexpr int kCountLimit = 9999;

private:
    Engine::Prefs& Store() const;
    bool ReadFlag(const char* key) const;
    // Flags holding a value the game never writes: warned about once a session.
    mutable std::set<std::string> oddFlagsWarned_;
    bool eggDicLoaded_ = false;
    bool eggGameOverDicLoaded_ = false;
};

/// A persistent manager with nothing but its lookup.
class PlayerDataManager : public Engine::Component {
public:
    static PlayerDataManager* Instance();

private:
};

}  // namespace Tovarin::Nestfall
