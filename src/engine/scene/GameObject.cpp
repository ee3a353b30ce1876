/*
 * Keeps an object's active state and component list, and passes events on to the components.
 * Activity in the hierarchy is worked out through the parents and cached against the context's
 * activation epoch, so a change that affects it must bump that epoch. A new component is stored
 * here first and then reported to the context, which may wake it at once.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Context.h"

namespace Engine {

GameObject::GameObject(Context& context, std::string name)
    : context_(context),
      activationEpoch_(context.activationEpoch_),
      transform_(*this),
      name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ComputeActiveInHierarchy() const {
    const unsigned epoch = context_.ActivationEpoch();
    bool active = activeSelf_;
    if (active) {
        const Transform* parent = transform_.Parent();
        active =
            parent != nullptr ? parent->GetGameObject().ActiveInHierarchy() : context_.IsSceneLive(scene_);
    }
    activeCached_ = active;
    activeEpoch_ = epoch;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Must precede RefreshActivation, which would otherwise act on the activity cached before the
    // change.
    context_.BumpActivationEpoch();
    context_.RefreshActivation(*this);
}

int GameObject::SceneHandle() const {
    const GameObject* root = this;
    while (root->transform_.Parent() != nullptr)
        root = &root->transform_.Parent()->GetGameObject();
    return root->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    RefreshHearers();
    context_.OnComponentAttached(ref);
}

void GameObject::RefreshHearers() {
    collisionHearers_ = 0;
    triggerHearers_ = 0;
    // Bits follow list positions: if components 0 and 2 hear collisions, the mask is 1 + 4 = 5.
    // Removing component 0 shifts the rest, so the masks are rebuilt whole.
    for (std::size_t i = 0; i < components_.size() && i < kHearerBits; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (components_[i]->hearsCollisions_) collisionHearers_ |= bit;
        if (components_[i]->hearsTriggers_) triggerHearers_ |= bit;
    }
}

bool GameObject::SendEvent(std::string_view name, std::string_view argument) {
    bool handled = false;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The call stands left of the || so that later components still get the event after one
        // has handled it.
        handled = components_[i]->InvokeEvent(name, argument) || handled;
    }
    return handled;
}

}  // namespace Engine
