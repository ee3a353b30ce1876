/*
 * Shows the intro's skip hint by game state and the hold gauge by the value passed to
 * SetSkipGauge. Both fade directions share one handle, and the group's active flag records whether
 * the gauge is up.
 */
#include "ui/MainUI.h"

#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"

namespace Tovarin::Nestfall {

void MainUI::Init() {
    if (SkipGroup != nullptr) {
        SkipGroup->GetGameObject().SetActive(false);
        SkipGroup->SetAlpha(0.0f);
    }
    if (SkipGauge != nullptr) SkipGauge->SetFillAmount(0.0f);
}

void MainUI::Update() {
    GameManager* gm = GameManager::Instance();
    const bool intro = gm != nullptr && gm->NowGameState == EnumGameState::Intro;
    for (Engine::GameObject* part : {SkipHint, SkipHintLabel}) {
        if (part != nullptr && part->ActiveSelf() != intro) part->SetActive(intro);
    }
}

void MainUI::CompleteFade() {
    if (fade.IsActive()) fade.Complete();
}

void MainUI::Clean() {
    // Finishing the fade first keeps it from changing the alpha after Init has reset it.
    CompleteFade();
    Init();
}

void MainUI::SetSkipGauge(float value) {
    if (SkipGauge != nullptr) SkipGauge->SetFillAmount(value);
    if (SkipGroup == nullptr) return;
    Engine::GameObject& group = SkipGroup->GetGameObject();
    Engine::TweenManager& tweens = Tweens(GetContext());
    if (value <= 0.0f) {
        if (!group.ActiveSelf()) return;
        // Any fade still running is completed before the handle is overwritten, so two fades never
        // compete for the group.
        CompleteFade();
        Engine::CanvasGroup* target = SkipGroup;
        fade = tweens.Fade(*SkipGroup, 0.0f, 0.3f).OnComplete([target] {
            target->SetAlpha(0.3f);
            target->GetGameObject().SetActive(false);
        });
    } else {
        // Already shown: the fill set above is all that changes while the hold goes on.
        if (group.ActiveSelf()) return;
        CompleteFade();
        group.SetActive(true);
        Engine::CanvasGroup* target = SkipGroup;
        fade = tweens.Fade(*SkipGroup, 1.0f, 0.3f).OnComplete([target] { target->SetAlpha(1.0f); });
    }
}

}  // namespace Tovarin::Nestfall
