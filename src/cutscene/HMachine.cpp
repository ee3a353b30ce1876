/*
 * Builds a pool of cut scenes from the "HCutScene" prefabs and plays them as a stack. InitRoutine
 * has to run first, since SetCutScene looks a scene up by a key made from its kind. Control comes
 * back through the animation: its "EndAnim" event counts passes, and the last one hides the scene
 * and calls EndHCutScene, which takes it off playList and resumes the one now on top.
 */
#include "cutscene/HMachine.h"

#include <algorithm>
#include <cstdio>

#include "audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SortingGroup.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"

namespace Tovarin::Nestfall {
namespace {
// Build index in which EndAnim reports to the HMachine; elsewhere a finished cut scene just hides
// itself.
constexpr int kGameSceneIndex = 2;
}

// ----------------------------------------------------------------- HCutScene

HCutScene::HCutScene() {
    RegisterEvent("EndAnim", [this](std::string_view) { EndAnim(); });
    RegisterEvent("PlaySESound", [this](std::string_view key) { PlaySESound(key); });
    RegisterEvent("PlayHSESound", [this](std::string_view key) { PlayHSESound(key); });
    RegisterEvent("PlayHVoiceSound", [this](std::string_view key) { PlayHVoiceSound(key); });
}

void HCutScene::Awake() {
    group = GetGameObject().GetComponent<Engine::SortingGroup>();
    anim = GetGameObject().GetComponent<Engine::Animator>();
}

void HCutScene::SetCutScene(bool isInfinite) {
    infinite = isInfinite;
    // Instances are reused, so the count of an earlier run must not shorten this one.
    loopNow = 0;
}

void HCutScene::SetSorting(int index) {
    if (group != nullptr) group->SetSortingOrder(index);
}

int HCutScene::SortingOrder() const { return group != nullptr ? group->SortingOrder() : 0; }

void HCutScene::Pause(bool trueIsPause) {
    if (anim != nullptr) anim->Speed = trueIsPause ? 0.0f : 1.0f;
}

// With LoopCount 2 the first call leaves loopNow at 1 and returns; the second reaches 2 and ends
// the scene. An infinite scene goes on until something else calls Clean.
void HCutScene::EndAnim() {
    if (infinite) return;
    ++loopNow;
    if (loopNow < LoopCount) return;
    Clean();
    if (GetContext().ActiveSceneBuildIndex() != kGameSceneIndex) return;
    GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->HMachine != nullptr) gm->HMachine->EndHCutScene(this);
}

void HCutScene::Clean() {
    // The speed goes back to 1 here because SetCutScene does not set it: a scene hidden while
    // frozen would otherwise start its next run frozen.
    Pause(false);
    GetGameObject().SetActive(false);
}

void HCutScene::PlaySESound(std::string_view msg) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(msg);
}

void HCutScene::PlayHVoiceSound(std::string_view msg) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShotHVoice(msg);
}

// ----------------------------------------------------------------- HMachine

std::string HMachine::KeyOf(EnumEgg type) {
    char buffer[32];
    // Kind 3 gives "HCutScene_03", which must equal a prefab name for SetCutScene to find it.
    std::snprintf(buffer, sizeof buffer, "HCutScene_%02d", static_cast<int>(type));
    return buffer;
}

Engine::Routine HMachine::InitRoutine() {
    listDic.Clear();
    listDic.SetParent(&GetTransform());
    playList.clear();
    for (const Engine::Prefab* prefab : GetContext().GetResources().LoadAll("HCutScene")) {
        if (prefab->Peek().GetComponent<HCutScene>() == nullptr) continue;
        Engine::Log::Debug("CutSceneDic Add : {0}", prefab->Name());
        listDic.AddKey(prefab->Name());
        listDic.SetTemplate(prefab->Name(), prefab);
    }
    co_await Engine::NextFrame{};
}

HCutScene* HMachine::SetCutScene(EnumEgg type) {
    const std::string key = KeyOf(type);
    if (!listDic.HasTemplate(key)) {
        Engine::Log::Warning("없는 이름으로 HCutScene 생성 : {0} (no cut scene of that name)", key);
        return nullptr;
    }
    HCutScene* scene = listDic.Take(key, kGrowStep);
    if (scene == nullptr) return nullptr;
    scene->GetGameObject().SetActive(true);
    scene->SetCutScene(false);
    // The old top is frozen before the push, while back() still means that scene and not the new
    // one.
    if (!playList.empty()) playList.back()->Pause(true);
    playList.push_back(scene);
    SetSorting();
    return scene;
}

void HMachine::EndHCutScene(HCutScene* e) {
    auto it = std::find(playList.begin(), playList.end(), e);
    if (it == playList.end()) return;
    playList.erase(it);
    if (!playList.empty()) {
        // If the ended scene lay below the top, the top has simply kept its place, and SetSorting
        // closes the gap in the orders.
        playList.back()->Pause(false);
        SetSorting();
    }
}

void HMachine::SetSorting() {
    for (std::size_t i = 0; i < playList.size(); ++i) {
        playList[i]->SetSorting(kFirstSortingOrder + static_cast<int>(i));
    }
}

void HMachine::IncreasePool(const std::string& key, int num) { listDic.Grow(key, num); }

void HMachine::PauseAll() {
    listDic.ForEach([](const std::string&, HCutScene& scene) { scene.Pause(true); });
}

void HMachine::Retry() {
    // Clean does not call EndHCutScene, so playList has to be emptied separately or it would keep
    // hidden scenes.
    listDic.ForEach([](const std::string&, HCutScene& scene) { scene.Clean(); });
    playList.clear();
}

}  // namespace Tovarin::Nestfall
