/*
 * Runs the animation stage of a frame and caches the assets it plays. Tick steps the registered
 * animators first and then the particle systems, so particles are simulated after this frame's
 * poses and events. Components may register or unregister while a list is being walked; ticking_
 * and dirty_ turn such removals into emptied slots that are compacted once both loops have ended.
 * Clips and controllers are read on first request and shared from then on, with controllers
 * fetching the clips they name through LoadClip.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Log.h"

namespace Engine {

AnimationSystem::AnimationSystem(Context& context) : context_(context) {}

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Tick(Context& context) {
    const Time& time = context.GetTime();
    // While this flag is set, Unregister empties a slot instead of erasing it, so the indexes used
    // by both loops keep pointing at the right entries.
    ticking_ = true;
    // Index loops over the count at the start: components enabled by an event or a
    // track during the stage join the list and first advance next frame.
    const std::size_t animatorCount = animators_.size();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        Animator* a = animators_[i];
        if (a == nullptr) continue;
        a->Step(a->UpdateMode == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime()
                                                                  : time.DeltaTime());
    }
    // Taken after the animators have run, so a particle system registered by one of their events
    // or tracks is simulated in this same frame. One registered during the loop below waits for
    // the next.
    const std::size_t particleCount = particles_.size();
    for (std::size_t i = 0; i < particleCount; ++i) {
        ParticleSystem* p = particles_[i];
        if (p == nullptr) continue;
        p->Simulate(p->Main.UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
    ticking_ = false;
    // One flag serves both lists, so both are compacted. The order of the remaining entries is
    // kept.
    if (dirty_) {
        dirty_ = false;
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        particles_.erase(std::remove(particles_.begin(), particles_.end(), nullptr), particles_.end());
    }
}

void AnimationSystem::Shutdown() {
    // The lists hold plain pointers and own nothing. A component that unregisters after this is
    // not found by Remove, which then does nothing.
    animators_.clear();
    particles_.clear();
}

template <typename T>
void AnimationSystem::Remove(std::vector<T*>& list, T* item, bool ticking, bool& dirty) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (ticking) {
        *it = nullptr;  // the stage is walking the list; compact after it
        dirty = true;
    } else {
        list.erase(it);
    }
}

// The search keeps an animator from being stepped twice a frame. One that was removed and added
// again during the stage no longer matches its emptied slot and gets a new one at the end.
void AnimationSystem::Register(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.push_back(&animator);
    }
}

void AnimationSystem::Unregister(Animator& animator) { Remove(animators_, &animator, ticking_, dirty_); }

void AnimationSystem::Register(ParticleSystem& system) {
    if (std::find(particles_.begin(), particles_.end(), &system) == particles_.end()) {
        particles_.push_back(&system);
    }
}

void AnimationSystem::Unregister(ParticleSystem& system) { Remove(particles_, &system, ticking_, dirty_); }

// Emptied slots stay in the list until the stage ends, so its size alone would count too many.
std::size_t AnimationSystem::AnimatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a != nullptr; }));
}

std::size_t AnimationSystem::ParticleSystemCount() const {
    return static_cast<std::size_t>(
        std::count_if(particles_.begin(), particles_.end(), [](auto* p) { return p != nullptr; }));
}

// ----------------------------------------------------------------- assets

std::shared_ptr<const AnimationClip> AnimationSystem::LoadClip(std::string_view path) {
    if (const auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<AnimationClip> clip;
    std::string text;
    if (context_.GetResources().ReadText(path, text)) {
        std::string error;
        clip = AnimationClip::Parse(text, std::string(path), &error);
        if (clip) {
            clip->ResolveSprites(context_);
        } else {
            Log::Error("Animation clip {0} not loaded: {1}", path, error);
        }
    }
    // A failure is remembered too, so a bad file is reported once and not re-read.
    clips_.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(std::string_view path) {
    if (const auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    std::string text;
    if (context_.GetResources().ReadText(path, text)) controller = ParseController(text, path);
    // Parsing may add to clips_ but leaves controllers_ alone. A null result is stored as well, so
    // a failed controller is not read again.
    controllers_.emplace(std::string(path), controller);
    return controller;
}

std::shared_ptr<const AnimatorController> AnimationSystem::ParseController(std::string_view text,
                                                                           std::string_view name) {
    std::string error;
    // The first callback routes clips named by path through the cache. The second takes a mutable
    // clip, which LoadClip does not hand out, so the parser can have the sprites of a clip it
    // holds itself resolved.
    auto controller = AnimatorController::Parse(
        text, std::string(name), [this](std::string_view clip) { return LoadClip(clip); }, &error,
        [this](AnimationClip& clip) { clip.ResolveSprites(context_); });
    if (!controller) Log::Error("Animator controller {0} not loaded: {1}", name, error);
    return controller;
}

AnimationSystem& Animation(Context& context) {
    FrameSystem* current = context.GetSystem(FrameStage::Animation);
    if (current == nullptr) {
        auto system = std::make_unique<AnimationSystem>(context);
        // The reference must be taken before the move, because the unique_ptr is empty afterwards.
        AnimationSystem& ref = *system;
        context.SetSystem(FrameStage::Animation, std::move(system));
        return ref;
    }
    auto* system = dynamic_cast<AnimationSystem*>(current);
    if (system == nullptr) {
        Log::Error("Another system holds the Animation stage; install AnimationSystem there");
        std::abort();
    }
    return *system;
}

}  // namespace Engine
