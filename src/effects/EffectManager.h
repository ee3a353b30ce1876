#pragma once
// Short visual effects played by name from pools. One persistent manager, made
// from "Manager/EffectManager"; its instances survive scene loads with it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/KeyedPool.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Tovarin::Nestfall {

/// One effect object: lives while its particles do, or for a set duration. Its
/// particles take the object's scale at each start, as its sprites do.
class Effect : public Engine::Component {
public:
    Effect();

    bool ForceUseDuration = false;
    float Duration = 1.0f;
    Engine::Ref<Engine::GameObject> FollowTarget;
    Engine::Vector3 Adder{};

    void Awake() override;
    void SetEffect(Engine::Vector3 position);
    void SetEffect(Engine::Vector3 position, Engine::Vector3 scale);
    void SetEffectRotated(Engine::Vector3 position, float rotation);
    void SetEffectRotated(Engine::Vector3 position, Engine::Vector3 scale, float rotation);
    void Action();
    void Clean();
    void PlayEFXSound(std::string_view msg);

    bool Live() const { return lifetime.IsRunning(); }

private:
    Engine::Routine CheckIfAlive();
    Engine::Routine UpdateCoroutine();

    float baseDuration = 1.0f;
    bool baseTaken = false;
    Engine::Animator* anim = nullptr;
    Engine::ParticleSystem* ps = nullptr;
    Engine::RoutineHandle lifetime;
    // Every particle system of the effect with its settings at scale 1.
    std::vector<std::pair<Engine::ParticleSystem*, Engine::ParticleSystemDef>> particleBase;
};

class EffectManager : public Engine::Component {
public:
    static EffectManager* Instance();

    void Awake() override;
    Engine::Routine InitRoutine();

    /// Starts effect `msg` at a world position (pool growth 3); null for an unknown name.
    Effect* SetEffect(std::string_view msg, Engine::Vector3 position);
    /// The same with a world rotation in degrees (pool growth 6).
    Effect* SetEffect(std::string_view msg, Engine::Vector3 position, float rotation);
    /// The same at a local scale (pool growth 3); its particles grow with it.
    Effect* SetEffect(std::string_view msg, Engine::Vector3 position, Engine::Vector3 scale);
    void IncreasePool(const std::string& key, int num);
    void CleanGame();

    bool IsInit() const { return isInit; }
    const KeyedPool<std::string, Effect>& ListDic() const { return listDic; }

private:
    Effect* Take(std::string_view msg, int growStep);

    KeyedPool<std::string, Effect> listDic;
    bool isInit = false;
};

}  // namespace Tovarin::Nestfall
