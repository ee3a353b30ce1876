/*
 * Keeps each small panel in step with the game. The intro skip parts, the fire button pictures and
 * the hint poll GameManager every frame, while the score, next egg, stamp and retry panels change
 * when their methods are called. Init puts a panel in its starting state, and the stored best
 * score and clear flags come from Database. Input travels the other way: the fire and menu buttons
 * only raise trigger flags on GameManager, and the retry banner passes its animation events on to
 * it. Null widgets are skipped.
 */
#include "ui/HudPanels.h"

#include <array>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/base/Format.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Egg.h"
#include "game/GameManager.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {

// ----------------------------------------------------------------- MainUI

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
    // Hint and label follow the state alone, not the gauge. Comparing first avoids a SetActive
    // call on frames where nothing changes.
    for (Engine::GameObject* part : {SkipHint, SkipHintLabel}) {
        if (part != nullptr && part->ActiveSelf() != intro) part->SetActive(intro);
    }
}

void MainUI::CompleteFade() {
    if (fade.IsActive()) fade.Complete();
}

void MainUI::Clean() {
    // A running fade must finish before Init resets the group; left running, a fade in would go on
    // raising the alpha that Init has just set to 0.
    CompleteFade();
    Init();
}

// Takes the hold progress as a fill amount and uses the group's active flag to tell whether it is
// already shown. Zero or less starts a 0.3 second fade out, and the group is switched off only
// when that ends.
void MainUI::SetSkipGauge(float value) {
    if (SkipGauge != nullptr) SkipGauge->SetFillAmount(value);
    if (SkipGroup == nullptr) return;
    Engine::GameObject& group = SkipGroup->GetGameObject();
    Engine::TweenManager& tweens = Tweens(GetContext());
    if (value <= 0.0f) {
        if (!group.ActiveSelf()) return;
        CompleteFade();
        Engine::CanvasGroup* target = SkipGroup;
        fade = tweens.Fade(*SkipGroup, 0.0f, 0.3f).OnComplete([target] {
            target->SetAlpha(0.3f);
            target->GetGameObject().SetActive(false);
        });
    } else {
        // A gauge climbing from 0.1 to 0.2 finds the group active and returns here, so later calls
        // of the same hold do not restart the fade in.
        if (group.ActiveSelf()) return;
        CompleteFade();
        group.SetActive(true);
        Engine::CanvasGroup* target = SkipGroup;
        fade = tweens.Fade(*SkipGroup, 1.0f, 0.3f).OnComplete([target] { target->SetAlpha(1.0f); });
    }
}

// ----------------------------------------------------------------- ScoreUI

void ScoreUI::Init() {
    SetScore(0);
    if (Database* db = Database::Instance()) SetBestScore(db->GetBestScore());
}

void ScoreUI::SetScore(int value) {
    if (ScoreText != nullptr) ScoreText->SetText(Engine::Format("{0:N0}", value));
}

void ScoreUI::SetBestScore(int value) {
    if (BestScoreText != nullptr) BestScoreText->SetText(Engine::Format("{0:N0}", value));
}

// ----------------------------------------------------------------- NextUI

Engine::GameObject* NextUI::StructNextEgg::Get(int kind) const {
    // The position in this list is the kind number, so the order must match EnumEgg. A kind
    // outside 0 to kEggKindCount - 1 gives null, which the callers skip.
    const std::array<Engine::GameObject*, kEggKindCount> all = {Egg0, Egg1, Egg2, Egg3, Egg4, Egg5,
                                                                Egg6, Egg7, Egg8, Egg9, Egg10};
    return (kind >= 0 && kind < kEggKindCount) ? all[static_cast<std::size_t>(kind)] : nullptr;
}

void NextUI::StructNextEgg::Set(int kind, Engine::GameObject* preview) {
    // Holds the addresses of the members, so a preview can be assigned by kind; an index out of
    // range changes nothing.
    Engine::GameObject** all[kEggKindCount] = {&Egg0, &Egg1, &Egg2, &Egg3, &Egg4, &Egg5,
                                               &Egg6, &Egg7, &Egg8, &Egg9, &Egg10};
    if (kind >= 0 && kind < kEggKindCount) *all[kind] = preview;
}

void NextUI::CleanNextEgg() {
    for (int k = 0; k < kEggKindCount; ++k) {
        if (Engine::GameObject* g = NextEggs.Get(k)) g->SetActive(false);
    }
}

void NextUI::SetNextEgg(EnumEgg egg) {
    // All previews go off first, so at most the one for this egg is left on.
    CleanNextEgg();
    if (Engine::GameObject* g = NextEggs.Get(static_cast<int>(egg))) g->SetActive(true);
}

void NextUI::SetSize(float baseSize) {
    float s = baseSize;
    for (int k = 0; k < kEggKindCount; ++k) {
        if (Engine::GameObject* g = NextEggs.Get(k)) g->GetTransform().SetLocalScale({s, s, 1.0f});
        // Each kind is 1.24 times as large as the one before. With baseSize 1, kind 0 gets 1, kind
        // 1 gets 1.24 and kind 2 about 1.54. The step is taken even for a missing preview, so
        // later kinds keep their size.
        s *= 1.24f;
    }
}

// ----------------------------------------------------------------- StampUI

void StampUI::Init() {
    // The flags are cleared before CheckAllClear, which would otherwise take a stamp just switched
    // off for one still showing.
    isCheatActive = false;
    isClearActive = false;
    if (CheatStamp != nullptr) CheatStamp->SetActive(false);
    if (ClearStamp != nullptr) ClearStamp->SetActive(false);
    CheckAllClear();
}

void StampUI::CheckAllClear() {
    Database* db = Database::Instance();
    if (db == nullptr) return;
    // The cheat clear takes precedence: while it is set, the normal clear is not looked at. The
    // active flags make repeated calls harmless, so an override that plays a sound runs once per
    // Init.
    if (db->GetCheatClear()) {
        if (!isCheatActive) SetCheatActive();
    } else if (db->GetAllClear() && !isClearActive) {
        SetClearActive();
    }
}

void StampUI::SetCheatActive() {
    isCheatActive = true;
    if (CheatStamp != nullptr) CheatStamp->SetActive(true);
}

void StampUI::SetClearActive() {
    isClearActive = true;
    if (ClearStamp != nullptr) ClearStamp->SetActive(true);
}

// ----------------------------------------------------------------- RetryUI

void RetryUI::Awake() {
    // These names must equal the event names the banner animation raises, or the retry never gets
    // past that stage.
    RegisterEvent("RetryAnimMiddle", [this](std::string_view) { RetryAnimMiddle(); });
    RegisterEvent("RetryAnimEnd", [this](std::string_view) { RetryAnimEnd(); });
}

void RetryUI::SetUI(bool onOff) {
    GetGameObject().SetActive(onOff);
    if (onOff) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayOneShot(ToString(EnumUISound::SoundRetry));
        }
    }
}

void RetryUI::RetryAnimMiddle() {
    if (GameManager* gm = GameManager::Instance()) gm->RetryAnimMiddle();
}

void RetryUI::RetryAnimEnd() {
    // GameManager is told while the banner is still active; only then does the banner switch
    // itself off.
    if (GameManager* gm = GameManager::Instance()) gm->RetryAnimEnd();
    SetUI(false);
}

// ----------------------------------------------------------------- MobileUI

// ----------------------------------------------------------------- HintUI

bool HintUI::Showing() const { return Panel != nullptr && Panel->ActiveSelf(); }

void HintUI::Update() {
    if (done || Panel == nullptr) return;
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || !gm->IsInit()) return;
    if (!checked) {
        // Set before the read, so the store is asked a single time. A missing store counts as
        // seen.
        checked = true;
        Database* db = Database::Instance();
        done = db == nullptr || db->GetFirstPlayHintSeen();
        if (done) return;
    }
    const bool playing = gm->NowGameState == EnumGameState::Game;
    // A waiting egg counts as the first drop only during play. The hint is then finished for good,
    // and the seen flag is saved if there is a store.
    if (playing && gm->WaitingEggCollision()) {
        // The first drop: the player has it.
        done = true;
        Panel->SetActive(false);
        if (Database* db = Database::Instance()) db->SetFirstPlayHintSeen(true);
        return;
    }
    if (Panel->ActiveSelf() != playing) Panel->SetActive(playing);
}

void MobileUI::Init() {
    SetUI(false);
    // Until this is set, SetUI(true) keeps the object off and both button handlers do nothing.
    // Init itself leaves the controls hidden, so a later SetUI(true) has to show them.
    isMobile = true;
}

void MobileUI::SetUI(bool onOff) { GetGameObject().SetActive(onOff && isMobile); }

void MobileUI::Update() {
    GameManager* gm = GameManager::Instance();
    const Egg* held = gm != nullptr ? gm->NowEgg : nullptr;
    for (int k = 0; k < kEggKindCount; ++k) {
        Engine::GameObject* icon = FireEggs[static_cast<std::size_t>(k)];
        // With no egg held this is false for every kind and all pictures go off; with kind 3 held,
        // only picture 3 is on.
        const bool show = held != nullptr && static_cast<int>(held->EggType) == k;
        if (icon != nullptr && icon->ActiveSelf() != show) icon->SetActive(show);
    }
}

void MobileUI::OnClickBtnFire() {
    if (!isMobile) return;
    if (GameManager* gm = GameManager::Instance()) gm->MobilePressFireTrigger = true;
}

void MobileUI::OnClickBtnMenu() {
    if (!isMobile) return;
    if (GameManager* gm = GameManager::Instance()) gm->MobilePressMenuTrigger = true;
}

// ----------------------------------------------------------------- MenuBarUI

void MenuBarUI::Init() {
    if (Layout != nullptr) Layout->SetActive(false);
}

}  // namespace Tovarin::Nestfall
