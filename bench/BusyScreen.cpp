#include "BusyScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/Content.h"
#include "cutscene/HMachine.h"
#include "effects/EffectManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/Egg.h"
#include "game/EggMachine.h"
#include "game/GameManager.h"
#include "title/TitleManager.h"

namespace Tovarin::Nestfall::Bench {

std::string AssetDir() {
    if (const char* env = std::getenv("NF_ASSET_DIR"); env != nullptr && *env != '\0') return env;
#ifdef NF_ASSET_BUILD_DIR
    return NF_ASSET_BUILD_DIR;
#else
    return "assets";
#endif
}

Engine::Vector2 BenchPlatform::CanvasSize() {
    if (!draw_ || drawer_ == nullptr) return HeadlessPlatform::CanvasSize();
    renderStart_ = std::chrono::steady_clock::now();
    return drawer_->CanvasSize();
}

void BenchPlatform::Present(const Engine::DrawList& list) {
    HeadlessPlatform::Present(list);
    if (!draw_ || drawer_ == nullptr) return;
    drawer_->Present(list);
    lastRender_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - renderStart_).count();
}

void BenchPlatform::RequestResolution(int width, int height, bool fullScreen) {
    HeadlessPlatform::RequestResolution(width, height, fullScreen);
    if (drawer_ != nullptr) drawer_->RequestResolution(width, height, fullScreen);
}

Engine::DrawStats BenchPlatform::LastDrawStats() const {
    return drawer_ != nullptr ? drawer_->LastDrawStats() : Engine::DrawStats{};
}

bool BenchPlatform::SaveScreenshot(const std::string& path) {
    return drawer_ != nullptr ? drawer_->SaveScreenshot(path) : HeadlessPlatform::SaveScreenshot(path);
}

RestingField::RestingField() {
    Engine::Log::SetConsoleEnabled(std::getenv("NF_BENCH_LOG") != nullptr);
    platform.Recorder().SetRecording(false);  // as the game runs headless: no sound log
    saveDir = (std::filesystem::temp_directory_path() / "nf_bench_save").string();
    std::filesystem::remove_all(saveDir);
    ctx = std::make_unique<Engine::Context>(platform);
    ctx->GetResources().SetAssetRoot(AssetDir());
    ctx->GetPrefs().OpenInMemory();
    Engine::Random::InitState(42);
    Content::RegisterGame(*ctx);
    ctx->LoadScene(Content::kGameScene);
    Run(2);
    GameManager& gm = *GameManager::Instance();
    while (!gm.IsInit())
        Run(1);
    gm.EndIntro(true);
    Widen();
    if (gm.NowEgg != nullptr) gm.NowEgg->Clean();
    gm.NowEgg = nullptr;
    Fill();
}

RestingField::~RestingField() {
    ctx.reset();
    std::filesystem::remove_all(saveDir);
}

void RestingField::Run(int frames) {
    for (int i = 0; i < frames; ++i)
        ctx->RunFrame();
}

void RestingField::Widen() {
    Engine::GameObject* field = ctx->Find("PlayField");
    for (const char* name : {"WallL", "WallR"}) {
        Engine::Transform* wall = field->GetTransform().Find(name);
        Engine::Vector3 p = wall->LocalPosition();
        p.x = (p.x < 0 ? -1.0f : 1.0f) * (kFieldHalfWidth + 0.25f);
        wall->SetLocalPosition(p);
        // Tall enough that no egg of the pile rolls over: every one of them rests
        // in the field, none falls past it for ever.
        wall->GetGameObject().GetComponent<Engine::BoxCollider2D>()->Size.y = 40.0f;
    }
    Engine::Transform* floor = field->GetTransform().Find("Floor");
    floor->GetGameObject().GetComponent<Engine::BoxCollider2D>()->Size.x = 2 * kFieldHalfWidth + 1;
    // The pile stands higher than the field of play: the game's return of eggs
    // that leave the field is kept out of it.
    GameManager& gm = *GameManager::Instance();
    gm.FieldMin = {-1e6f, -1e6f};
    gm.FieldMax = {1e6f, 1e6f};
    // The dead line only matters to the game's end; keep it out of the way.
    field->GetTransform().Find("DeadLine")->GetGameObject().SetActive(false);
}

int RestingField::Active() const {
    return static_cast<int>(GameManager::Instance()->EggMachine->GetAllActiveEggList().size());
}

int RestingField::Awake() const {
    int n = 0;
    for (Egg* e : GameManager::Instance()->EggMachine->GetAllActiveEggList())
        n += e->Rb->IsAwake();
    return n;
}

// Settles 150 eggs so that no two touching eggs share a kind (any that did have
// merged already).
void RestingField::Fill() {
    GameManager& gm = *GameManager::Instance();
    int quiet = 0;
    while (Active() < kEggCount || quiet < 300) {
        const int before = Active();
        if (before < kEggCount && ctx->GetTime().FrameCount() % 6 == 0) {
            const auto kind = static_cast<EnumEgg>(Engine::Random::Range(0, 5));
            Egg* e = gm.EggMachine->GetEgg(kind);
            e->FireEgg({Engine::Random::Range(-kFieldHalfWidth + 0.8f, kFieldHalfWidth - 0.8f), 2.5f, 0},
                       false);
        }
        Run(1);
        quiet = (Active() == before && before >= kEggCount) ? quiet + 1 : 0;
    }
    Run(600);  // let it come to rest
    // The pile is the subject: the cut scenes and effects its merges left go.
    gm.HMachine->Retry();
    if (EffectManager* fx = EffectManager::Instance()) fx->CleanGame();
    Run(60);
}

void RestingField::MakeBusy(int* scenes, int* effects) {
    GameManager& gm = *GameManager::Instance();
    for (int i = 0; i < kCutScenes; ++i) {
        // Several kinds, and some twice, so that pools hand out second copies too.
        if (HCutScene* scene = gm.HMachine->SetCutScene(static_cast<EnumEgg>(i % 7))) {
            scene->SetCutScene(true);  // never ends by itself: the stack stays
        }
    }
    EffectManager& fx = *EffectManager::Instance();
    for (int i = 0; i < kEffects; ++i) {
        const float x = -kFieldHalfWidth + 0.5f + static_cast<float>(i % 10) * (2 * kFieldHalfWidth - 1) / 9;
        const float y = -3.5f + static_cast<float>(i / 10) * 2.0f;
        // Sized as the game sizes a merge's burst, to the egg it makes, with the kinds
        // as often as play makes them: each merge uses up two eggs of the kind
        // below, so every kind is made half as often as the one before (15 of the
        // 30 make the second kind, 8 the third, then 4, 2 and 1).
        int born = 1;
        for (int left = i, share = kEffects / 2; left >= share && born < kEggKindCount - 1;
             left -= share, share = (share + 1) / 2)
            ++born;
        const Egg* model = gm.EggMachine->GetEgg(static_cast<EnumEgg>(born));  // not put into play
        const float size = model != nullptr ? model->WorldDiameter() : 1.0f;
        if (Effect* e = fx.SetEffect("Effect_Merge", {x, y, 0}, Engine::Vector3{size, size, 1.0f})) {
            // Alive for the whole run, showing what one merge shows: each system
            // bursts again once its last burst has faded (a cycle of its longest
            // particle life), never two bursts at once.
            e->ForceUseDuration = true;
            std::vector<Engine::ParticleSystem*> systems;
            e->GetGameObject().GetComponentsInChildren(systems, true);
            float cycle = 0.0f;
            for (const Engine::ParticleSystem* ps : systems)
                cycle = std::max(cycle, ps->Main.StartLifetime.Max);
            for (Engine::ParticleSystem* ps : systems) {
                ps->Main.Looping = true;
                ps->Main.Duration = cycle;
            }
            e->Action();
            e->Duration = 1e9f;
        }
        // Started a frame apart, so the effects are at every age, as in a chain
        // of merges.
        Run(1);
    }
    Run(60);
    if (scenes != nullptr) *scenes = static_cast<int>(gm.HMachine->PlayList().size());
    if (effects != nullptr) {
        *effects = 0;
        fx.ListDic().ForEach([&](const std::string&, const Effect& e) { *effects += e.Live(); });
    }
}

void RestingField::ClearBusy() {
    GameManager::Instance()->HMachine->Retry();
    EffectManager::Instance()->CleanGame();
    Run(2);
}

RestingField& Field() {
    static RestingField field;
    return field;
}

}  // namespace Tovarin::Nestfall::Bench
