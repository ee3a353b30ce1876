#pragma once
// A particle emitter for short effects (a burst on a merge, a puff at a birth).
// Settings come in a definition struct; particles are plain structs in a buffer
// allocated once for MaxParticles, so a playing system does not allocate per frame.
//
//   ParticleSystemDef def;
//   def.Duration = 0.5f;
//   def.Bursts = {{0.0f, 12}};
//   def.StartSpeed = {2.0f, 4.0f};
//   def.SpreadAngle = 360.0f;
//   def.EndColor = {1, 1, 1, 0};
//   obj->AddComponent<ParticleSystem>(def);
//
// The animation system advances playing systems once per frame, after the
// animators. Particles live in world space: they stay where they were emitted when
// the emitter moves. Each system draws its random values from a generator of its
// own, seeded from the engine's shared one (Random) once per activation: a seed
// (Random::InitState) replays the same particles, and however many particles a frame
// emits, the game's own random sequence moves on by one draw per activation only.
//
// A system plays when its object is activated (PlayOnAwake). Deactivating the
// object stops it and removes its particles at once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Renderable.h"

namespace Engine {

class AnimationSystem;
struct Sprite;

/// A value drawn uniformly between Min and Max (both included) for each particle.
struct ParticleRange {
    float Min = 0.0f;
    float Max = 0.0f;
};

/// `Count` particles at once, `Time` seconds into each emission cycle.
struct ParticleBurst {
    float Time = 0.0f;
    int Count = 1;
};

struct ParticleSystemDef {
    /// Seconds of one emission cycle; a looping system repeats it until stopped.
    float Duration = 1.0f;
    bool Looping = false;
    /// Seconds between Play and the start of emission.
    float StartDelay = 0.0f;
    /// Plays when the object is activated.
    bool PlayOnAwake = true;
    /// Runs on real time, through pauses (time scale 0).
    bool UnscaledTime = false;
    /// Particles beyond this many are not emitted.
    int MaxParticles = 64;

    ParticleRange StartLifetime{1.0f, 1.0f};  // seconds
    ParticleRange StartSpeed{2.0f, 2.0f};     // world units per second
    ParticleRange StartSize{0.2f, 0.2f};      // world units (the sprite's width)
    ParticleRange StartRotation{0.0f, 0.0f};  // degrees
    float AngularVelocity = 0.0f;             // degrees per second

    /// Direction of emission in degrees (0 is +x, 90 is up), turned with the object.
    float Direction = 90.0f;
    /// Full width of the cone of directions in degrees; 360 is all around.
    float SpreadAngle = 0.0f;
    /// Particles start within this distance of the object's position.
    float ShapeRadius = 0.0f;
    /// Multiplies the world gravity (kParticleGravity); 0 is weightless.
    float GravityModifier = 0.0f;

    /// Colour over life: from StartColor at birth to EndColor at death, linearly.
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    /// Size over life: the start size times SizeStart at birth, times SizeEnd at death.
    float SizeStart = 1.0f;
    float SizeEnd = 1.0f;

    /// Particles per second while emitting.
    float RateOverTime = 0.0f;
    std::vector<ParticleBurst> Bursts;

    /// Drawn for every particle, tinted by its colour; nullptr draws filled squares.
    const Sprite* ParticleSprite = nullptr;
};

inline constexpr Vector2 kParticleGravity{0.0f, -9.81f};

struct Particle {
    Vector2 Position;              // world units
    Vector2 Velocity;              // world units per second
    float Rotation = 0.0f;         // degrees
    float AngularVelocity = 0.0f;  // degrees per second
    float Age = 0.0f;              // seconds since birth
    float Lifetime = 1.0f;         // seconds
    float StartSize = 0.0f;
    float Size = 0.0f;  // current size in world units
    Color Tint;         // current colour
};

class ParticleSystem : public Renderable {
public:
    explicit ParticleSystem(ParticleSystemDef def = {});
    ~ParticleSystem() override;

    /// Settings; changes apply from the next frame (MaxParticles from the next Play).
    ParticleSystemDef Main;

    /// Starts emitting from the beginning of the cycle (after StartDelay); live
    /// particles stay. Does nothing while already emitting or while inactive.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    /// Removes every live particle; emission goes on if it was running.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not (while active).
    void Emit(int count);

    /// True while emitting or while any particle lives; with children, also while a
    /// particle system on a descendant object is alive.
    bool IsAlive(bool withChildren = true) const;
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(count_); }
    /// Seconds since Play, StartDelay included.
    float ElapsedTime() const { return static_cast<float>(clock_); }
    /// The live particles, for drawing and tests.
    std::span<const Particle> Particles() const { return {particles_.data(), count_}; }

    /// Advances by `deltaSeconds` of simulation time; the animation system calls it
    /// once per frame with the scaled or unscaled frame time.
    void Simulate(float deltaSeconds);

    void DrawWorld(const CameraView& view, DrawPass& pass) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Rng {
        std::uint64_t State = 0;
        void Seed(std::uint32_t seed);
        std::uint32_t Next();
        float Range(float a, float b);  // both ends included; Range(a, a) is a
    };

    void EnsureCapacity();
    void Spawn(Vector2 origin, float direction, float age);
    void AgeParticles(float dt);
    void EmitWindow(double from, double to, bool includeFrom);
    void RefreshLooks();
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> particles_;  // the first count_ are alive
    std::size_t count_ = 0;
    bool emitting_ = false;
    bool firstStep_ = false;  // the next step includes the cycle's very start
    double clock_ = 0.0;      // seconds since Play
    double rateCarry_ = 0.0;  // fraction of a particle owed by the rate
    Rng rng_;
    AnimationSystem* system_ = nullptr;  // set while registered
};

}  // namespace Engine
