#pragma once
// A named, tagged node of a scene: a transform plus components. Game objects are
// owned by the context; create them with Context::CreateGameObject or Instantiate
// and remove them with Context::Destroy (deferred to the end of the frame).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Context;
class Prefab;

class GameObject final : public Object {
public:
    GameObject(Context& context, std::string name);
    ~GameObject() override;

    Context& GetContext() const { return context_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself, every ancestor active, and its scene live.
    bool ActiveInHierarchy() const {
        // Asked many times a frame (every update, every contact); worked out again only
        // after something that can change it (activity, parents, scenes) bumped the epoch.
        return activeEpoch_ == activationEpoch_ ? activeCached_ : ComputeActiveInHierarchy();
    }
    void SetActive(bool active);

    /// The scene this object belongs to (its root's scene); -1 while it has none.
    int SceneHandle() const;
    bool PendingDestroy() const { return destroyRequested_; }
    /// The template this object was built from (roots only); nullptr otherwise.
    const Prefab* SourcePrefab() const { return sourcePrefab_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from Engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // Only components that declare an Update of their own are ticked each frame.
        raw->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        raw->hearsCollisions_ = HearsCollisions<T>();
        raw->hearsTriggers_ = HearsTriggers<T>();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // The usual case, the exact type, needs no walk through the class tree.
            const Component& component = *c;  // typeid of a plain reference: no side effects
            if (&typeid(component) == &typeid(T)) return static_cast<T*>(c.get());
            // A final class has no subclasses to look for (the game is one program, so
            // each class has one type record).
            if constexpr (!std::is_final_v<T>) {
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }

    /// Searches this object, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children()) {
            if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (Transform* child : transform_.Children()) {
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// Bit i is set when component i replaces a collision (or trigger) handler, so the
    /// physics world calls those without looking at the rest. Components from the
    /// 64th on have no bit and are always looked at.
    std::uint64_t CollisionHearers() const { return collisionHearers_; }
    std::uint64_t TriggerHearers() const { return triggerHearers_; }
    static constexpr std::size_t kHearerBits = 64;

    /// Sends an animation event to every component; returns true when one handled it.
    bool SendEvent(std::string_view name, std::string_view argument);

private:
    friend class Context;
    friend class Transform;

    // Whether T replaces any of Component's empty physics handlers. One that cannot
    // be seen from here (not public) counts as replaced.
    template <typename T>
    static constexpr bool HearsCollisions() {
        using Handler = void (Component::*)(const Collision2D&);
        if constexpr (requires {
                          &T::OnCollisionEnter2D;
                          &T::OnCollisionStay2D;
                          &T::OnCollisionExit2D;
                      }) {
            return !std::is_same_v<decltype(&T::OnCollisionEnter2D), Handler> ||
                   !std::is_same_v<decltype(&T::OnCollisionStay2D), Handler> ||
                   !std::is_same_v<decltype(&T::OnCollisionExit2D), Handler>;
        } else {
            return true;
        }
    }
    template <typename T>
    static constexpr bool HearsTriggers() {
        using Handler = void (Component::*)(Collider2D&);
        if constexpr (requires {
                          &T::OnTriggerEnter2D;
                          &T::OnTriggerStay2D;
                          &T::OnTriggerExit2D;
                      }) {
            return !std::is_same_v<decltype(&T::OnTriggerEnter2D), Handler> ||
                   !std::is_same_v<decltype(&T::OnTriggerStay2D), Handler> ||
                   !std::is_same_v<decltype(&T::OnTriggerExit2D), Handler>;
        } else {
            return true;
        }
    }

    void Attach(std::unique_ptr<Component> component);
    bool ComputeActiveInHierarchy() const;
    void RefreshHearers();

    Context& context_;
    const unsigned& activationEpoch_;  // the context's
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    int scene_ = -1;  // meaningful on roots only
    // ActiveInHierarchy, as of the context's activation epoch it was computed in.
    mutable unsigned activeEpoch_ = 0;
    mutable bool activeCached_ = false;
    const Prefab* sourcePrefab_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t collisionHearers_ = 0;
    std::uint64_t triggerHearers_ = 0;
};

}  // namespace Engine
