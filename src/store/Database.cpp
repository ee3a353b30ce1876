#include "store/Database.h"

#include <limits>

#include "common/ManagerLookup.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"

namespace Tovarin::Nestfall {

namespace {

std::string MergeKey(EnumEgg type) { return "Merge_" + std::string(ToString(type)); }

// Scores and outfit numbers are never negative; a stored negative one was tampered with.
constexpr int kMaxStored = std::numeric_limits<int>::max();

}  // namespace

Database* Database::Instance() { return FindManager<Database>("Database", "Manager/Database"); }

PlayerDataManager* PlayerDataManager::Instance() {
    return FindManager<PlayerDataManager>("PlayerDataManager", "Manager/PlayerDataManager");
}

Engine::Prefs& Database::Store() const { return GetContext().GetPrefs(); }

void Database::Awake() { ClaimInstance(this, true); }

Engine::Routine Database::InitRoutine() {
    co_await SetEggDic();
    co_await SetEggGameOverDic();
}

namespace {

// Fills a table once, by the template's loader.
template <typename T, typename Loader>
void LoadEggTable(Engine::Context& ctx, bool& loaded, EggTable<const T>& table, Loader loader,
                  const char* logLine) {
    if (loaded) return;
    Engine::Log::Info(logLine);
    loaded = true;
    if (loader == nullptr) {
        Engine::Log::Error("Database: no loader for {0}", logLine);
        return;
    }
    loader(ctx, table);
}

}  // namespace

Engine::Routine Database::SetEggDic() {
    LoadEggTable(GetContext(), eggDicLoaded_, EggDic, LoadEggDic, "SetEggDic");
    co_await Engine::NextFrame{};
}

Engine::Routine Database::SetEggGameOverDic() {
    LoadEggTable(GetContext(), eggGameOverDicLoaded_, EggGameOverDic, LoadEggGameOverDic,
                 "SetEggGameOverDic");
    co_await Engine::NextFrame{};
}

int Database::GetEggMergeScore(EnumEgg beforeMerge) const {
    const auto i = static_cast<std::size_t>(beforeMerge);
    if (i >= EggMergeScore.size()) {
        // Content error: the template's table is too short. Score nothing rather than crash.
        Engine::Log::Error("EggMergeScore has no entry for {0}", ToString(beforeMerge));
        return 0;
    }
    return EggMergeScore[i];
}

std::shared_ptr<const Engine::AnimatorController> Database::GetClothesAniamtor(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < ClothesAnimator.size()) {
        return ClothesAnimator[static_cast<std::size_t>(index)];
    }
    Engine::Log::Error("ClothesAnimator.Count <= index");
    return ClothesAnimator.empty() ? nullptr : ClothesAnimator.front();
}

std::shared_ptr<const Engine::AnimatorController> Database::GetClothesGameOverAniamtor(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < ClothesGameOverAnimator.size()) {
        return ClothesGameOverAnimator[static_cast<std::size_t>(index)];
    }
    Engine::Log::Error("GetClothesGameOverAniamtor.Count <= index");
    return ClothesGameOverAnimator.empty() ? nullptr : ClothesGameOverAnimator.front();
}

void Database::SetEquipClothes(int index) { Store().SetInt("EquipClothes", index); }
int Database::GetEquipClothes() const {
    // A number past the outfit tables names no outfit: it reads as the default one,
    // as a negative number does, so the title marks what the game scene plays.
    const int last = ClothesAnimator.empty() ? kMaxStored : static_cast<int>(ClothesAnimator.size()) - 1;
    return Store().GetInt("EquipClothes", 0, last, 0);
}

void Database::SetBestScore(int value) { Store().SetInt("BestScore", value); }
int Database::GetBestScore() const { return Store().GetInt("BestScore", 0, kMaxStored, 0); }

void Database::AddEggCount(EnumEgg type, int adder) {
    const int c = GetEggCount(type);
    if (c <= kCountLimit - 1) Store().SetInt(std::string(ToString(type)), c + adder);
}

int Database::GetEggCount(EnumEgg type) const {
    return Store().GetInt(std::string(ToString(type)), 0, kCountLimit, 0);
}

void Database::AddEggMergeCount(EnumEgg type, int adder) {
    const int c = GetEggMergeCount(type);
    if (c <= kCountLimit - 1) Store().SetInt(MergeKey(type), c + adder);
    CheckAndSetAllClear();
}

int Database::GetEggMergeCount(EnumEgg type) const {
    return Store().GetInt(MergeKey(type), 0, kCountLimit, 0);
}

void Database::CheckAndSetAllClear() {
    for (int k = 1; k < kEggKindCount; ++k) {
        if (GetEggCount(static_cast<EnumEgg>(k)) <= 0) return;
    }
    Store().SetInt("AllClear", 1);
}

// Any value but 0 counts as set, as it always has; one the game never writes (it
// writes only 0 and 1) is named in a warning, since a save edited by hand is the
// only way to get it. A text under the key reads as 0, with the store's warning.
bool Database::ReadFlag(const char* key) const {
    const int v = Store().GetInt(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
    if (v != 0 && v != 1 && oddFlagsWarned_.insert(key).second) {
        Engine::Log::Warning(
            "Database: the saved value of \"{0}\" is {1}, which the game never writes; it counts as set", key,
            v);
    }
    return v != 0;
}

bool Database::GetAllClear() const { return ReadFlag("AllClear"); }

void Database::SetCheatClear(bool onOff) { Store().SetInt("CheatClear", onOff ? 1 : 0); }
bool Database::GetCheatClear() const { return ReadFlag("CheatClear"); }

// A key of its own: no existing key changes meaning, and a wiped save shows the hint again.
void Database::SetFirstPlayHintSeen(bool seen) { Store().SetInt("FirstPlayHintSeen", seen ? 1 : 0); }
bool Database::GetFirstPlayHintSeen() const { return Store().GetInt("FirstPlayHintSeen", 0) != 0; }

}  // namespace Tovarin::Nestfall
