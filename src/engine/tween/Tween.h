#pragma once
// Tweens of one position axis, local scale or alpha. The context owns the
// manager and advances it once per frame (Tweens stage). A tween ends when it
// completes, when it is killed, or silently when its target dies.
//
//   auto t = Tweens(ctx).MoveLocalY(panel, 0.0f, 0.55f).SetEase(Ease::OutCirc);
//   co_await t;   // in a routine: resumes once the tween is done
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/FrameSystem.h"
#include "engine/tween/Easing.h"

namespace Engine {

class Time;
class Transform;
class GameObject;
class TweenManager;

/// Something with an alpha a tween can fade (images, texts, canvas groups, sprites).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

enum class Axis { X, Y, Z };

/// Refers to a tween; stays safe to use after the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    /// True once the tween has completed or was killed (or never existed).
    bool IsDone() const;
    bool IsActive() const { return !IsDone(); }

    TweenHandle& SetEase(Ease ease);
    /// Runs on real time, unaffected by the time scale.
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& OnComplete(std::function<void()> callback);

    /// Stops where it stands; on-complete does not run.
    void Kill();
    /// Jumps to the end value and runs on-complete.
    void Complete();

private:
    TweenManager* manager_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

/// The tweens of one context; it runs in the Tweens stage of the frame.
class TweenManager : public FrameSystem {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenHandle MoveAxis(Transform& target, Axis axis, float to, float duration, bool local);
    TweenHandle MoveLocalX(Transform& t, float to, float d) { return MoveAxis(t, Axis::X, to, d, true); }
    TweenHandle MoveLocalY(Transform& t, float to, float d) { return MoveAxis(t, Axis::Y, to, d, true); }
    TweenHandle MoveX(Transform& t, float to, float d) { return MoveAxis(t, Axis::X, to, d, false); }
    TweenHandle MoveY(Transform& t, float to, float d) { return MoveAxis(t, Axis::Y, to, d, false); }
    TweenHandle ScaleTo(Transform& target, Vector3 to, float duration);
    /// `target` must be a component that is also an AlphaTarget; otherwise an
    /// error is logged and an already finished handle is returned.
    template <typename T>
    TweenHandle Fade(T& target, float to, float duration) {
        return FadeImpl(target, static_cast<AlphaTarget*>(&target), to, duration);
    }

    /// Kills every tween on the given transform (or alpha target), without completing.
    void KillTweensOf(const Transform& target);
    void KillTweensOf(const AlphaTarget& target);
    void KillAll();

    /// Advances every running tween; completed ones run their on-complete.
    void Tick(const Time& time);
    void Tick(Context& context) override;
    void BeginShutdown() override { KillAll(); }
    int ActiveCount() const;

private:
    friend class TweenHandle;
    enum class Kind { Position, Scale, Alpha };
    struct Tween {
        std::uint32_t Generation = 0;
        bool Active = false;
        Engine::TweenManager::Kind Kind = Kind::Position;
        Engine::Axis Axis = Axis::X;
        bool Local = true;
        bool Unscaled = false;
        Engine::Ease Ease = kDefaultEase;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        Vector3 From{};
        Vector3 To{};
        Ref<Object> Owner;  // the target's object or component: the tween dies with it
        Engine::Transform* Transform = nullptr;
        AlphaTarget* Alpha = nullptr;
        std::function<void()> OnComplete;
    };

    TweenHandle FadeImpl(Object& lifetime, AlphaTarget* target, float to, float duration);
    TweenHandle Allocate(Tween*& out);
    Tween* Resolve(std::uint32_t slot, std::uint32_t generation);
    void Apply(Tween& tween, float progress);
    void Finish(Tween& tween, bool runOnComplete);

    std::vector<Tween> tweens_;
    std::vector<std::uint32_t> free_;
};

/// The tweens of `context`, made and plugged into its frame on first use.
TweenManager& Tweens(Context& context);

}  // namespace Engine
