/*
 * Simulates and draws a pool of particles that emit at a steady rate, in timed bursts or on
 * request. Each step ages the live particles, then emits for the stretch of clock time just
 * passed, then refreshes colours and sizes, which drawing only reads. The live particles are the
 * first count_ slots of particles_, whose size is the capacity. Enabling registers with the
 * animation system and seeds the generator before play can start; disabling undoes the
 * registration and drops all particles.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// A burst loop of a looping system never replays more cycles than this in one step.
constexpr long long kMaxCyclesPerStep = 64;

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Visits every PS below the parent, depth first, without looking at whether its object is active;
// the callback decides that. PS may be const, which lets IsAlive share the walk. The callback goes
// down by reference, so anything it gathers survives the recursion.
template <typename PS, typename F>
void WalkChildren(const Transform& parent, F& f) {
    for (Transform* child : parent.Children()) {
        for (const auto& c : child->GetGameObject().Components()) {
            if (auto* ps = dynamic_cast<PS*>(c.get())) f(*ps);
        }
        WalkChildren<PS>(*child, f);
    }
}

}  // namespace

// PCG32 (O'Neill) for this system alone: one draw from the shared generator seeds it
// at each activation, so how many particles a frame emits never shifts the game's own
// random sequence, and the shared seed still replays the same particles.
std::uint32_t ParticleSystem::Rng::Next() {
    const std::uint64_t old = State;
    State = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<std::uint32_t>(old >> 59);
    // Rotates right by rot bits. The mask matters when rot is 0: a shift by 32 would be undefined
    // for a 32-bit value, and the mask turns it into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float ParticleSystem::Rng::Range(float a, float b) {
    // A fixed range returns without drawing a number, so widening one changes the random values
    // that everything after it gets.
    if (a == b) return a;
    // The top 24 bits give 0 to 16777215, so t runs from 0 to 1 with both ends included.
    const float t = static_cast<float>(static_cast<double>(Next() >> 8) / 16777215.0);
    return a + (b - a) * t;
}

void ParticleSystem::Rng::Seed(std::uint32_t seed) {
    // Every seed starts from the same state, so equal seeds give equal sequences whatever was
    // drawn before.
    State = 0;
    Next();
    State += seed;
    Next();
}

ParticleSystem::ParticleSystem(ParticleSystemDef def) : Main(std::move(def)) { EnsureCapacity(); }

ParticleSystem::~ParticleSystem() {
    // Covers destruction while still registered. OnDisable clears system_, so the system is not
    // unregistered twice.
    if (system_ != nullptr) system_->Unregister(*this);
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) WalkChildren<ParticleSystem>(GetTransform(), f);
}

// Runs on construction and whenever Play starts emission, so a changed MaxParticles takes effect
// at the next start. Shrinking cuts count_ as well, or it would run past the end of the pool. A
// negative maximum counts as 0.
void ParticleSystem::EnsureCapacity() {
    const auto want = static_cast<std::size_t>(std::max(0, Main.MaxParticles));
    if (particles_.size() != want) {
        particles_.resize(want);
        count_ = std::min(count_, want);
    }
}

// ----------------------------------------------------------------- control

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A system already emitting is left alone, so repeated calls do not restart its clock or
        // replay its bursts. Particles still alive from an earlier run are kept.
        if (!ps.IsActiveAndEnabled() || ps.emitting_) return;
        ps.EnsureCapacity();
        ps.emitting_ = true;
        ps.firstStep_ = true;
        ps.clock_ = 0.0;
        ps.rateCarry_ = 0.0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    // Only emission ends; the live particles age out in later steps. Clear does the reverse,
    // removing particles while emission carries on.
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.count_ = 0; });
}

void ParticleSystem::Emit(int count) {
    if (!IsActiveAndEnabled()) return;
    const Vector2 origin = GetTransform().Position().XY();
    const float direction = Main.Direction + GetTransform().Rotation();
    // Works whether or not the system is playing. The request is cut short when the pool is full,
    // and a count of 0 or less emits nothing.
    for (int i = 0; i < count && count_ < particles_.size(); ++i)
        Spawn(origin, direction, 0.0f);
    // Spawn sets neither tint nor current size, and the slot may hold those of a dead particle, so
    // they are filled in now in case drawing comes before the next step.
    RefreshLooks();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting_ || count_ > 0) return true;
    if (!withChildren) return false;
    bool alive = false;
    auto check = [&alive](const ParticleSystem& ps) {
        if (ps.emitting_ || ps.count_ > 0) alive = true;
    };
    WalkChildren<const ParticleSystem>(GetTransform(), check);
    return alive;
}

// ----------------------------------------------------------------- simulation

void ParticleSystem::Simulate(float deltaSeconds) {
    if (!(deltaSeconds > 0.0f)) return;  // paused (time scale 0), or nonsense
    // Ageing comes before emission because new particles are spawned with their age within this
    // step; the other order would age them twice.
    AgeParticles(deltaSeconds);
    if (emitting_) {
        // Emission time is the clock less the start delay, so it is negative during the delay.
        // With a delay of 0.5, a step taking the clock from 0.4 to 0.6 emits for -0.1 to 0.1, and
        // only the part from 0 on counts for the rate.
        const double from = clock_ - Main.StartDelay;
        clock_ += deltaSeconds;
        const double to = clock_ - Main.StartDelay;
        if (to >= 0.0) {
            EmitWindow(from, to, firstStep_);
            // Cleared only once a window has been emitted, so steps spent wholly inside the delay
            // do not use up the first-step rule.
            firstStep_ = false;
        }
    } else {
        clock_ += deltaSeconds;
    }
    RefreshLooks();
}

void ParticleSystem::AgeParticles(float dt) {
    const Vector2 gravity = kParticleGravity * Main.GravityModifier;
    std::size_t i = 0;
    while (i < count_) {
        Particle& p = particles_[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last live particle moves into the gap and i stays put, because that particle has
            // not been aged in this pass yet.
            p = particles_[--count_];  // order does not matter; keep the live ones packed
            continue;
        }
        p.Velocity = p.Velocity + gravity * dt;
        p.Position = p.Position + p.Velocity * dt;
        p.Rotation += p.AngularVelocity * dt;
        ++i;
    }
}

// Emits for the emission time from `from` to `to`. Windows are open at the start and closed at the
// end, so a burst on the border of two steps fires once. The first window includes its start as
// well; otherwise a burst at time 0 with no delay would never fire.
void ParticleSystem::EmitWindow(double from, double to, bool includeFrom) {
    const double duration = std::max(0.0f, Main.Duration);
    // Looping with no duration is treated as a single run, which also avoids dividing by zero
    // below.
    const bool loop = Main.Looping && duration > 0.0;
    const Vector2 origin = GetTransform().Position().XY();
    const float direction = Main.Direction + GetTransform().Rotation();

    // Bursts: each once per cycle, at its moment within the step, aged by the rest of it.
    if (!Main.Bursts.empty()) {
        long long first = 0;
        long long last = 0;
        if (loop) {
            // Starts one cycle early, because a burst timed past the duration falls in the next
            // cycle: with a duration of 2 and a time of 2.5, the burst of cycle 0 comes while
            // cycle 1 runs. The limit on cycles keeps a very long step from looping without end,
            // at the price of skipping the oldest bursts.
            first = std::max(0LL, static_cast<long long>(std::floor(from / duration)) - 1);
            last = static_cast<long long>(std::floor(to / duration));
            first = std::max(first, last - kMaxCyclesPerStep);
        }
        for (long long cycle = first; cycle <= last; ++cycle) {
            for (const ParticleBurst& b : Main.Bursts) {
                if (!loop && b.Time > duration) continue;
                const double at = static_cast<double>(cycle) * duration + b.Time;
                const bool after = includeFrom ? at >= from : at > from;
                if (!after || at > to) continue;
                // A full system takes no more: a huge burst costs nothing.
                for (int n = 0; n < b.Count && count_ < particles_.size(); ++n) {
                    // The burst happened at `at`, so its particles are already to - at old. In a
                    // window from 3.9 to 4.1, a burst at 4.0 spawns them 0.1 seconds old.
                    Spawn(origin, direction, static_cast<float>(to - at));
                }
            }
        }
    }

    // Rate: spread evenly over the part of the step that lies within emission.
    const double start = std::max(from, 0.0);
    const double end = loop ? to : std::min(to, duration);
    if (Main.RateOverTime > 0.0f && end > start) {
        // The fraction left over is carried to the next step, so low rates still emit at high
        // frame rates. At 10 per second over 0.25 seconds the carry is 2.5: two particles now and
        // 0.5 kept.
        rateCarry_ += Main.RateOverTime * (end - start);
        // A hair of slack: 20 per second over pieces summing to 1 s must give 20, not 19.
        const auto n = static_cast<long long>(std::floor(rateCarry_ + 1e-6));
        rateCarry_ -= static_cast<double>(n);
        for (long long i = 0; i < n && count_ < particles_.size(); ++i) {
            // Places the particles backwards from the end of the window: two over 0 to 0.25 are
            // born at 0.25 and 0.125, so they do not appear in clumps. Those that find the pool
            // full are lost, as the carry has already been reduced.
            const double at = end - (end - start) * static_cast<double>(i) / static_cast<double>(n);
            Spawn(origin, direction, static_cast<float>(to - at));
        }
    }

    // This comes last so that the step reaching the duration still emits its share. The live
    // particles carry on after it.
    if (!loop && to >= duration) emitting_ = false;
}

void ParticleSystem::Spawn(Vector2 origin, float direction, float age) {
    if (count_ >= particles_.size()) return;
    const float lifetime = rng_.Range(Main.StartLifetime.Min, Main.StartLifetime.Max);
    // Tested before a slot is taken, so a refused particle leaves count_ unchanged. Writing it
    // this way round also refuses a NaN lifetime.
    if (!(lifetime > age)) return;  // born and gone within this step
    Particle& p = particles_[count_++];
    const float speed = rng_.Range(Main.StartSpeed.Min, Main.StartSpeed.Max);
    const float spread = 0.5f * Main.SpreadAngle;
    const float angle = (direction + rng_.Range(-spread, spread)) * kDegToRad;
    Vector2 offset{};
    if (Main.ShapeRadius > 0.0f) {
        // The square root spreads particles evenly over the disc's area. A draw of 0.25 gives half
        // the radius, and the circle inside that holds a quarter of the area; without the root
        // they would crowd the centre.
        const float r = Main.ShapeRadius * std::sqrt(rng_.Range(0.0f, 1.0f));
        const float a = rng_.Range(0.0f, 360.0f) * kDegToRad;
        offset = {r * std::cos(a), r * std::sin(a)};
    }
    const Vector2 v{std::cos(angle) * speed, std::sin(angle) * speed};
    const Vector2 g = kParticleGravity * Main.GravityModifier;
    // Jumps straight to where the particle would be after `age` seconds under constant gravity, so
    // those born earlier in a step are further along.
    p.Position = origin + offset + v * age + g * (0.5f * age * age);
    p.Velocity = v + g * age;
    p.Lifetime = lifetime;
    p.Age = age;
    p.StartSize = rng_.Range(Main.StartSize.Min, Main.StartSize.Max);
    p.AngularVelocity = Main.AngularVelocity;
    p.Rotation = rng_.Range(Main.StartRotation.Min, Main.StartRotation.Max) + Main.AngularVelocity * age;
}

void ParticleSystem::RefreshLooks() {
    for (std::size_t i = 0; i < count_; ++i) {
        Particle& p = particles_[i];
        // Looks depend only on the share of life used up: age 0.5 of a 2 second lifetime gives t =
        // 0.25, and a size going from 1 to 0 is then at 0.75 of the particle's own start size.
        const float t = p.Lifetime > 0.0f ? Clamp01(p.Age / p.Lifetime) : 1.0f;
        p.Tint = LerpColor(Main.StartColor, Main.EndColor, t);
        p.Size = p.StartSize * Lerp(Main.SizeStart, Main.SizeEnd, t);
    }
}

// ----------------------------------------------------------------- lifecycle

void ParticleSystem::OnEnable() {
    if (system_ == nullptr) {
        system_ = &Animation(GetContext());
        system_->Register(*this);
    }
    // Seeding has to come before Play, and it happens on every activation whether or not the
    // system plays by itself, since Emit needs the generator too.
    rng_.Seed(Random::NextUInt32());
    if (Main.PlayOnAwake) Play(false);  // child systems start on their own activation
}

void ParticleSystem::OnDisable() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
        system_ = nullptr;
    }
    emitting_ = false;
    count_ = 0;
}

// ----------------------------------------------------------------- drawing

void ParticleSystem::DrawWorld(const CameraView& view, DrawPass& pass) const {
    if (count_ == 0) return;
    const Sprite* sprite = Main.ParticleSprite;
    // Size is the width in world units and the height follows the sprite's proportions. Without a
    // sprite, or with one of zero width, the particle is square.
    const float aspect = sprite != nullptr && sprite->Source.width > 0.0f
                             ? sprite->Source.height / sprite->Source.width
                             : 1.0f;
    for (std::size_t i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        if (!(p.Tint.a > 0.0f) || !(p.Size > 0.0f)) continue;
        const float w = p.Size;
        const float h = p.Size * aspect;
        // Half the diagonal is the radius of a circle that holds the quad at any rotation, so a
        // spinning particle is not dropped while a corner still shows. A 3 by 4 quad gives 2.5.
        if (!view.MaySee(p.Position, 0.5f * std::sqrt(w * w + h * h))) continue;
        DrawCommand cmd;
        cmd.Kind = sprite != nullptr ? DrawKind::Quad : DrawKind::Rect;
        cmd.Color = p.Tint;
        cmd.Center = view.WorldToScreen(p.Position);
        cmd.Size = {w * view.PixelsPerUnit, h * view.PixelsPerUnit};
        // World angles turn counter-clockwise, screen angles clockwise.
        cmd.Rotation = view.Rotation - p.Rotation;
        if (sprite != nullptr) {
            cmd.Texture = sprite->FilePath;
            cmd.Source = sprite->Source;
        }
        pass.Add(cmd);
    }
}

}  // namespace Engine
