/*
 * Runs tweens out of a slot vector whose ended entries are reused through a free list. Handles
 * hold a slot and a generation instead of a pointer, and each reuse raises the generation, so a
 * stale handle resolves to nothing. Tick adds frame time to each active tween, Apply writes the
 * eased value to the target, and Finish frees the slot before it runs the callback. Targets are
 * raw pointers guarded by an owner reference, which must be checked before Apply.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

// A default handle has no manager and counts as done; otherwise the tween is done when its slot
// was freed or reused.
bool TweenHandle::IsDone() const {
    if (manager_ == nullptr) return true;
    return manager_->Resolve(slot_, generation_) == nullptr;
}

// Like the other setters, does nothing once the tween has ended, and returns the handle so that
// calls can be chained.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (manager_ != nullptr) {
        if (auto* t = manager_->Resolve(slot_, generation_)) t->Ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (manager_ != nullptr) {
        if (auto* t = manager_->Resolve(slot_, generation_)) t->Unscaled = unscaled;
    }
    return *this;
}

// Holds a single callback; a second call replaces the first.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (manager_ != nullptr) {
        if (auto* t = manager_->Resolve(slot_, generation_)) t->OnComplete = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill() {
    if (manager_ == nullptr) return;
    if (auto* t = manager_->Resolve(slot_, generation_)) manager_->Finish(*t, false);
}

void TweenHandle::Complete() {
    if (manager_ == nullptr) return;
    if (auto* t = manager_->Resolve(slot_, generation_)) {
        // Apply writes through raw target pointers, so it may run only while the owner is alive.
        if (t->Owner.Get() != nullptr) manager_->Apply(*t, 1.0f);
        manager_->Finish(*t, true);
    }
}

// A handle to slot 0, generation 1 stops matching when the slot is reused as generation 2. The
// returned pointer leads into tweens_ and holds only until the vector grows.
TweenManager::Tween* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= tweens_.size()) return nullptr;
    Tween& t = tweens_[slot];
    return (t.Active && t.Generation == generation) ? &t : nullptr;
}

// Takes the most recently freed slot, or appends one. `out` points into tweens_, so it must be
// filled in before another tween is allocated.
TweenHandle TweenManager::Allocate(Tween*& out) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tweens_.size());
        tweens_.emplace_back();
    }
    Tween& t = tweens_[slot];
    // The generation is carried across the reset; starting again from 0 would let old handles
    // match the new tween.
    const std::uint32_t generation = t.Generation + 1;
    t = Tween{};
    t.Generation = generation;
    t.Active = true;
    out = &t;
    return TweenHandle(this, slot, generation);
}

TweenHandle TweenManager::MoveAxis(Transform& target, Axis axis, float to, float duration, bool local) {
    Tween* t = nullptr;
    TweenHandle h = Allocate(t);
    t->Kind = Kind::Position;
    t->Axis = axis;
    t->Local = local;
    t->Duration = duration;
    t->Transform = &target;
    t->Owner = Ref<Object>(&target.GetGameObject());
    // The start value is captured at the call, not at the first tick. Copying it to the end value
    // leaves the other two axes with nothing to interpolate.
    t->From = local ? target.LocalPosition() : target.Position();
    t->To = t->From;
    switch (axis) {
        case Axis::X: t->To.x = to; break;
        case Axis::Y: t->To.y = to; break;
        case Axis::Z: t->To.z = to; break;
    }
    return h;
}

TweenHandle TweenManager::ScaleTo(Transform& target, Vector3 to, float duration) {
    Tween* t = nullptr;
    TweenHandle h = Allocate(t);
    t->Kind = Kind::Scale;
    t->Duration = duration;
    t->Transform = &target;
    t->Owner = Ref<Object>(&target.GetGameObject());
    t->From = target.LocalScale();
    t->To = to;
    return h;
}

// `lifetime` and `target` are two views of one component: the first tells whether it still exists,
// the second receives the alpha.
TweenHandle TweenManager::FadeImpl(Object& lifetime, AlphaTarget* target, float to, float duration) {
    if (target == nullptr) {
        Log::Error("Fade tween needs a target with an alpha");
        return {};
    }
    Tween* t = nullptr;
    TweenHandle h = Allocate(t);
    t->Kind = Kind::Alpha;
    t->Duration = duration;
    t->Alpha = target;
    t->Owner = Ref<Object>(&lifetime);
    // Alpha travels in the x component; Apply reads it back from there.
    t->From.x = target->Alpha();
    t->To.x = to;
    return h;
}

void TweenManager::Apply(Tween& t, float progress) {
    // Easing bends the progress, not the time: with OutQuad, half the duration gives 0.75, so a
    // move from 0 to 10 stands at 7.5.
    const float e = Evaluate(t.Ease, progress);
    const Vector3 v{Lerp(t.From.x, t.To.x, e), Lerp(t.From.y, t.To.y, e), Lerp(t.From.z, t.To.z, e)};
    switch (t.Kind) {
        case Kind::Position: {
            // Only the tweened axis is written; the other axes stay free to move.
            Vector3 p = t.Local ? t.Transform->LocalPosition() : t.Transform->Position();
            switch (t.Axis) {
                case Axis::X: p.x = v.x; break;
                case Axis::Y: p.y = v.y; break;
                case Axis::Z: p.z = v.z; break;
            }
            if (t.Local) {
                t.Transform->SetLocalPosition(p);
            } else {
                t.Transform->SetPosition(p);
            }
            break;
        }
        case Kind::Scale: t.Transform->SetLocalScale(v); break;
        case Kind::Alpha: t.Alpha->SetAlpha(v.x); break;
    }
}

void TweenManager::Finish(Tween& t, bool runOnComplete) {
    if (!t.Active) return;
    // The callback is moved out first, because the slot is cleared and open for reuse by the time
    // it runs.
    std::function<void()> callback = std::move(t.OnComplete);
    t.Active = false;
    t.OnComplete = nullptr;
    t.Owner.Reset();
    // The slot index comes from the address, so `t` must be an element of tweens_, never a copy.
    free_.push_back(static_cast<std::uint32_t>(&t - tweens_.data()));
    // The callback may start new tweens, which can move the slots: `t` is dead here.
    if (runOnComplete && callback) callback();
}

// Matches moves and scales only; a fade leaves its Transform pointer null. No on-complete runs
// here, so none can start tweens during the loop.
void TweenManager::KillTweensOf(const Transform& target) {
    for (auto& t : tweens_) {
        if (t.Active && t.Transform == &target) Finish(t, false);
    }
}

void TweenManager::KillTweensOf(const AlphaTarget& target) {
    for (auto& t : tweens_) {
        if (t.Active && t.Alpha == &target) Finish(t, false);
    }
}

void TweenManager::KillAll() {
    // Finish returns at once for idle slots, so they are not put on the free list twice.
    for (auto& t : tweens_)
        Finish(t, false);
}

void TweenManager::Tick(const Time& time) {
    // Tweens started by an on-complete wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= tweens_.size() || !tweens_[i].Active) continue;
        Tween& t = tweens_[i];
        // A dead owner means the target pointers dangle, so the tween ends here before Apply can
        // use them.
        if (t.Owner.Get() == nullptr) {
            Finish(t, false);
            continue;
        }
        t.Elapsed += t.Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
        // Frame times are float sums: six frames of 1/60 s must finish a 0.1 s tween.
        const bool end = t.Elapsed + 1e-5f >= t.Duration;
        // A duration of 0 always counts as ended, which keeps it out of the division; such a tween
        // jumps to its end value on its first tick.
        const float progress = end ? 1.0f : t.Elapsed / t.Duration;
        Apply(t, progress);
        // The end value is already written when on-complete runs.
        if (progress >= 1.0f) Finish(tweens_[i], true);
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.Active; }));
}

void TweenManager::Tick(Context& context) { Tick(context.GetTime()); }

TweenManager& Tweens(Context& context) {
    // The stage can hold any frame system, so the cast tells whether it is already a tween
    // manager.
    if (auto* tweens = dynamic_cast<TweenManager*>(context.GetSystem(FrameStage::Tweens))) return *tweens;
    if (context.GetSystem(FrameStage::Tweens) != nullptr) {
        Log::Error("The Tweens stage held another frame system; the tweens replace it");
    }
    auto owned = std::make_unique<TweenManager>();
    // The reference is taken before ownership moves to the context; the manager itself stays at
    // the same address.
    TweenManager& tweens = *owned;
    context.SetSystem(FrameStage::Tweens, std::move(owned));
    return tweens;
}

}  // namespace Engine
