/*
 * Plays pooled effects by name and hides each one when it is over. SetEffect on the manager takes
 * an instance, activates it and passes the placement on to the Effect, whose Action triggers the
 * animator, rescales the particles and starts one lifetime routine. That routine moves the effect
 * with its FollowTarget and calls Clean at the end, which makes the instance ready for its next
 * use. InitRoutine must have filled the pool before an effect can be found.
 */
#include "effects/EffectManager.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "common/ManagerLookup.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Tovarin::Nestfall {

// ----------------------------------------------------------------- Effect

Effect::Effect() {
    RegisterEvent("PlayEFXSound", [this](std::string_view key) { PlayEFXSound(key); });
}

void Effect::Awake() {
    // The authored duration is taken once, so a later Awake cannot mistake a value changed by a
    // caller for the base.
    if (!baseTaken) {
        baseDuration = Duration;
        baseTaken = true;
    }
    anim = GetGameObject().GetComponent<Engine::Animator>();
    ps = GetGameObject().GetComponentInChildren<Engine::ParticleSystem>(true);
    // Action overwrites the live settings with scaled ones, so the base is copied only while the
    // list is empty; copying again would compound the scale.
    if (particleBase.empty()) {
        std::vector<Engine::ParticleSystem*> systems;
        GetGameObject().GetComponentsInChildren(systems, true);
        for (Engine::ParticleSystem* system : systems)
            particleBase.emplace_back(system, system->Main);
    }
}

void Effect::SetEffect(Engine::Vector3 position) {
    // A caller may change Duration after a start; this keeps that change from carrying over to the
    // next one.
    Duration = baseDuration;
    GetTransform().SetPosition(position);
    Action();
}

void Effect::SetEffect(Engine::Vector3 position, Engine::Vector3 scale) {
    // Scale must be set before SetEffect, because Action reads it to size the particles.
    GetTransform().SetLocalScale(scale);
    SetEffect(position);
}

void Effect::SetEffectRotated(Engine::Vector3 position, float rotation) {
    GetTransform().SetRotation(rotation);
    SetEffect(position);
}

void Effect::SetEffectRotated(Engine::Vector3 position, Engine::Vector3 scale, float rotation) {
    GetTransform().SetRotation(rotation);
    SetEffect(position, scale);
}

void Effect::Action() {
    // A restart while still live ends the old routine first; otherwise its Clean would cut the new
    // run short.
    if (lifetime.IsRunning()) StopRoutine(lifetime);
    const bool useDuration = ps == nullptr || ForceUseDuration;
    if (anim != nullptr) {
        // The trigger is set only on animators that declare a parameter of that name.
        for (const auto& p : anim->Parameters()) {
            if (p.Name == "Action") anim->SetTrigger("Action");
        }
    }
    // Only x counts, and without its sign, so a mirrored effect keeps positive sizes. A scale of
    // -2 gives s = 2, and a base start size of 0.5 to 1 becomes 1 to 2.
    const float s = std::fabs(GetTransform().LocalScale().x);
    for (auto& [system, base] : particleBase) {
        system->Main.StartSize = {base.StartSize.Min * s, base.StartSize.Max * s};
        system->Main.StartSpeed = {base.StartSpeed.Min * s, base.StartSpeed.Max * s};
        system->Main.ShapeRadius = base.ShapeRadius * s;
    }
    if (ps != nullptr) ps->Play();
    lifetime = StartRoutine(useDuration ? UpdateCoroutine() : CheckIfAlive());
}

// Lives as long as the particles. An inactive target does not end the effect, which stays at its
// last position; UpdateCoroutine ends it in that case. The wait comes before the test, so
// particles are first checked after a frame has passed.
Engine::Routine Effect::CheckIfAlive() {
    for (;;) {
        if (Engine::GameObject* target = FollowTarget.Get()) {
            if (target->ActiveInHierarchy()) {
                GetTransform().SetPosition(target->GetTransform().Position() + Adder);
            }
        }
        co_await Engine::NextFrame{};
        if (ps == nullptr || !ps->IsAlive(true)) {
            Clean();
            co_return;
        }
    }
}

// Counts time up to Duration, which is read afresh on each pass, so a change made during the run
// still counts. With Duration 1 and frames of 0.4 s, t goes 0, 0.4, 0.8, 1.2 and the fourth pass
// ends the effect.
Engine::Routine Effect::UpdateCoroutine() {
    float t = 0.0f;
    for (;;) {
        if (t >= Duration) {
            Clean();
            co_return;
        }
        if (FollowTarget) {
            Engine::GameObject* target = FollowTarget.Get();
            if (!target->ActiveInHierarchy()) {
                Clean();
                co_return;
            }
            GetTransform().SetPosition(target->GetTransform().Position() + Adder);
        }
        const Engine::Time& time = GetContext().GetTime();
        // An animator on unscaled time keeps playing when game time is slowed or stopped, so the
        // timer has to use the same clock.
        const bool unscaled = anim != nullptr && anim->UpdateMode == Engine::AnimatorUpdateMode::UnscaledTime;
        t += unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
        co_await Engine::NextFrame{};
    }
}

void Effect::Clean() {
    if (lifetime.IsRunning()) StopRoutine(lifetime);
    lifetime = {};
    // Target and offset belong to one run; left in place, they would drag the next user of this
    // instance along.
    FollowTarget.Reset();
    Adder = {0, 0, 0};
    GetGameObject().SetActive(false);
}

void Effect::PlayEFXSound(std::string_view msg) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(msg);
}

// ----------------------------------------------------------------- EffectManager

EffectManager* EffectManager::Instance() {
    return FindManager<EffectManager>("EffectManager", "Manager/EffectManager");
}

void EffectManager::Awake() { ClaimInstance(this, true); }

Engine::Routine EffectManager::InitRoutine() {
    // A second call leaves the filled pool alone, so effects already handed out stay valid.
    if (isInit) co_return;
    Engine::Log::Info("=====EffectManager Init=====");
    listDic.Clear();
    listDic.SetParent(&GetTransform());
    for (const Engine::Prefab* prefab : GetContext().GetResources().LoadAll("Effect")) {
        if (prefab->Peek().GetComponent<Effect>() == nullptr) continue;
        Engine::Log::Debug("EffectDic Add : {0}", prefab->Name());
        listDic.AddKey(prefab->Name());
        listDic.SetTemplate(prefab->Name(), prefab);
    }
    isInit = true;
}

Effect* EffectManager::Take(std::string_view msg, int growStep) {
    const std::string key(msg);
    if (!listDic.HasTemplate(key)) {
        Engine::Log::Warning("없는 이름으로 Effect 생성 : {0} (no effect of that name)", msg);
        return nullptr;
    }
    Effect* effect = listDic.Take(key, growStep);
    // Activation comes before the caller's SetEffect, which starts the animator, particles and
    // lifetime routine on this object.
    if (effect != nullptr) effect->GetGameObject().SetActive(true);
    return effect;
}

Effect* EffectManager::SetEffect(std::string_view msg, Engine::Vector3 position) {
    Effect* effect = Take(msg, 3);
    if (effect != nullptr) effect->SetEffect(position);
    return effect;
}

Effect* EffectManager::SetEffect(std::string_view msg, Engine::Vector3 position, float rotation) {
    Effect* effect = Take(msg, 6);
    if (effect != nullptr) effect->SetEffectRotated(position, rotation);
    return effect;
}

Effect* EffectManager::SetEffect(std::string_view msg, Engine::Vector3 position, Engine::Vector3 scale) {
    Effect* effect = Take(msg, 3);
    if (effect != nullptr) effect->SetEffect(position, scale);
    return effect;
}

void EffectManager::IncreasePool(const std::string& key, int num) { listDic.Grow(key, num); }

void EffectManager::CleanGame() {
    listDic.ForEach([](const std::string&, Effect& effect) { effect.Clean(); });
}

}  // namespace Tovarin::Nestfall
