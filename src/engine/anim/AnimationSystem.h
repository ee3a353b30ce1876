#pragma once
// The animation stage of the frame: advances every enabled animator, then every
// playing particle system, and caches the clips and controllers read from asset
// files. One per context, made on first use:
//
//   Animation(ctx).LoadController("anim/standing.controller.json");
//
// Animators and particle systems register themselves while enabled; one enabled
// during the stage first advances in the next frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Context.h"

namespace Engine {

class AnimationClip;
class AnimatorController;
class Animator;
class ParticleSystem;

class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(Context& context);
    ~AnimationSystem() override;

    void Tick(Context& context) override;
    void Shutdown() override;

    /// The clip or controller in that JSON file under the asset folder, read once and
    /// then shared. nullptr, with the reason logged once, when the file is missing,
    /// refused (a path leaving the asset folder) or its content is bad. Clips that a
    /// controller names by path come through the same cache.
    std::shared_ptr<const AnimationClip> LoadClip(std::string_view path);
    std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
    /// A controller from JSON text (tests, generated content); clips named by path
    /// load through the cache. nullptr with the reason logged on bad content.
    std::shared_ptr<const AnimatorController> ParseController(std::string_view text, std::string_view name);

    // Registration, done by the components themselves.
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    std::size_t AnimatorCount() const;
    std::size_t ParticleSystemCount() const;

private:
    template <typename T>
    static void Remove(std::vector<T*>& list, T* item, bool ticking, bool& dirty);

    Context& context_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    bool ticking_ = false;
    bool dirty_ = false;  // some slots were emptied during a tick
};

/// The context's animation system, made and installed in the Animation stage on
/// first use. Asserts when another kind of system holds that stage.
AnimationSystem& Animation(Context& context);

}  // namespace Engine
