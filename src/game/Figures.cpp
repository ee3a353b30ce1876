/*
 * Links the animated figures to the game controller in both directions. Calls to SetTrigger and
 * SetBool go down to the animator, while named animation events come back through handlers
 * registered in the constructors and raise flags on GameManager. The flags are only ever raised
 * here, so whoever waits on one has to clear it before the next run. A missing animator or manager
 * turns the call into a no-op.
 */
#include "game/Figures.h"

#include "audio/AudioManager.h"
#include "effects/EffectManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"

namespace Tovarin::Nestfall {

Standing::Standing() {
    // The handler captures this, so it is good only while this figure lives; the event's text
    // argument is ignored.
    RegisterEvent("EndAnimJumpInto", [this](std::string_view) { EndAnimJumpInto(); });
    RegisterEvent("EndAnimIntroEnd", [this](std::string_view) { EndAnimIntroEnd(); });
}

void Standing::SetTrigger(std::string_view trigger) {
    if (Anim != nullptr) Anim->SetTrigger(trigger);
}

void Standing::SetBool(std::string_view trigger, bool value) {
    if (Anim != nullptr) Anim->SetBool(trigger, value);
}

void Standing::EndAnimJumpInto() {
    if (GameManager* gm = GameManager::Instance()) gm->TriggerStandingJumpInto = true;
}

void Standing::EndAnimIntroEnd() {
    if (GameManager* gm = GameManager::Instance()) gm->TriggerStandingIntroEnd = true;
}

Puzzle::Puzzle() {
    // Standing listens for the same event name, but each figure raises its own flag, so the two
    // entries can be told apart.
    RegisterEvent("EndAnimJumpInto", [this](std::string_view) { EndAnimJumpInto(); });
    RegisterEvent("PlayImpact", [this](std::string_view) { PlayImpact(); });
}

void Puzzle::SetUI(bool onOff) {
    for (Engine::GameObject* g : {DeadLine, Line, Circle}) {
        if (g != nullptr) g->SetActive(onOff);
    }
}

void Puzzle::SetAnim(bool onOff) {
    if (Anim == nullptr) return;
    // Held mid-entry (a skipped intro) the field would freeze in the air: settle it
    // in its resting pose first, as the entry's own end would.
    if (!onOff && Anim->IsActiveAndEnabled() && !Anim->IsInState(kRestState)) {
        // Play picks the state and the zero-length step applies its pose without advancing time;
        // both must come before the animator is disabled below.
        Anim->Play(kRestState);
        Anim->Step(0.0f);
    }
    Anim->SetEnabled(onOff);
}

void Puzzle::SetTrigger(std::string_view trigger) {
    if (Anim != nullptr) Anim->SetTrigger(trigger);
}

void Puzzle::PlayImpact() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot("Impact");
    // The sound plays even without a Circle; only the burst needs one, for its position.
    if (Circle != nullptr) {
        if (EffectManager* effects = EffectManager::Instance()) {
            effects->SetEffect("Effect_Merge", Circle->GetTransform().Position(),
                               Engine::Vector3{1.6f, 1.6f, 1});
        }
    }
}

void Puzzle::EndAnimJumpInto() {
    if (GameManager* gm = GameManager::Instance()) gm->TriggerPuzzleJumpInto = true;
}

GameOverStanding::GameOverStanding() {
    RegisterEvent("EndAnim", [this](std::string_view) { EndAnim(); });
}

void GameOverStanding::SetTrigger(std::string_view trigger) {
    if (Anim != nullptr) Anim->SetTrigger(trigger);
}

void GameOverStanding::SetBool(std::string_view trigger, bool value) {
    if (Anim != nullptr) Anim->SetBool(trigger, value);
}

void GameOverStanding::EndAnim() {
    if (GameManager* gm = GameManager::Instance()) gm->TriggerGameOverStandingActionEnd = true;
}

}  // namespace Tovarin::Nestfall
