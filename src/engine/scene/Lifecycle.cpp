/*
 * Creates objects, turns their components on and off, and frees them at the end of the frame.
 * Attaching a component wakes its object's tree at once, unless a build is under way; then objects
 * wait in pendingActivation_ until the outermost build ends. ActivateTree and DeactivateTree
 * compare flags on each component with the object's present state and call the hooks that are due,
 * so they can be run again without repeating one. Destroy only marks and queues; FlushDestroyed
 * later runs the hooks, unlinks, drops plain pointers and then frees.
 */
#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"

// The object lifecycle of a context: creation, activation, destruction at the end
// of the frame.
namespace Engine {

// ----------------------------------------------------------------- objects

GameObject* Context::NewObject(std::string name, Transform* parent, int scene) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* obj = owned.get();
    objects_.push_back(std::move(owned));
    obj->scene_ = scene;
    if (parent != nullptr) {
        obj->transform_.parent_ = parent;
        parent->children_.push_back(&obj->transform_);
    }
    return obj;
}

GameObject* Context::CreateGameObject(std::string name, Transform* parent) {
    if (parent == nullptr) sceneManager_.EnsureActiveScene();
    // A child gets -1 because SceneHandle reads the scene from the root.
    GameObject* obj = NewObject(std::move(name), parent, parent != nullptr ? -1 : sceneManager_.activeScene_);
    if (suspend_ > 0) pendingActivation_.push_back(obj);
    // A new object has no components yet; nothing to wake.
    return obj;
}

GameObject* Context::BuildFromPrefab(const Prefab& prefab, Transform* parent, int scene) {
    // A negative scene means none was chosen, so a root goes to the active scene. kTemplateScene
    // is negative too (-2) and is let through, or dormant copies would land in the active scene.
    if (parent == nullptr && scene < 0 && scene != kTemplateScene) {
        scene = sceneManager_.EnsureActiveScene();
    }
    // While this is above zero, attached components are not woken, so Awake sees the finished
    // object. It is a counter because builds nest: a recipe that instantiates another prefab takes
    // it from 1 to 2 and back to 1, and only the return to 0 wakes anything.
    ++suspend_;
    GameObject* root = NewObject(prefab.Name(), parent, parent != nullptr ? -1 : scene);
    root->sourcePrefab_ = &prefab;
    pendingActivation_.push_back(root);
    if (prefab.GetRecipe()) prefab.GetRecipe()(*root);
    --suspend_;
    if (suspend_ == 0) {
        std::vector<GameObject*> pending;
        // Swapped out first, because a hook may instantiate another prefab, which fills and drains
        // pendingActivation_ itself. Objects already woken through their parent come up again in
        // this list, and their flags keep the hooks from running twice.
        pending.swap(pendingActivation_);
        for (GameObject* obj : pending)
            ActivateTree(*obj);
    }
    return root;
}

GameObject* Context::Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildFromPrefab(prefab, parent, -1);
}

void Context::OnComponentAttached(Component& component) {
    components_.push_back(&component);
    if (component.updates_) updaters_.push_back(&component);
    if (component.hearsCollisions_) ++collisionHearerEpoch_;
    if (suspend_ > 0) return;  // woken when the build ends
    ActivateTree(component.GetGameObject());
}

void Context::RefreshActivation(GameObject& object) {
    if (suspend_ > 0) return;
    if (object.ActiveInHierarchy()) {
        ActivateTree(object);
    } else {
        DeactivateTree(object, false);
    }
}

void Context::ActivateTree(GameObject& object) {
    const bool active = object.ActiveInHierarchy();
    if (!active) {
        DeactivateTree(object, false);
        return;
    }
    // Snapshot: a hook may add components or children.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Asked again for each component, since a hook of the one before may have switched the
        // object off.
        if (!object.ActiveInHierarchy()) break;
        if (!c.awoken_) {
            // Set before the call: if Awake adds a component, the attach leads back into
            // ActivateTree for this same object, and Awake would otherwise run again.
            c.awoken_ = true;
            c.Awake();
        }
        // Awake may have disabled or destroyed this component or its object, so everything is
        // checked afresh. enableSent_ keeps OnEnable and OnDisable in pairs.
        if (c.enabled_ && !c.destroyRequested_ && !c.enableSent_ && object.ActiveInHierarchy()) {
            c.enableSent_ = true;
            c.OnEnable();
            if (!c.started_) startQueue_.push_back(&c);
        } else if (!c.enabled_ && c.enableSent_) {
            c.enableSent_ = false;
            c.OnDisable();
        }
    }
    // Walks a copy because hooks may change the child list; a child that was moved elsewhere
    // meanwhile fails the parent check below.
    const std::vector<Transform*> children = object.transform_.Children();
    for (Transform* child : children) {
        if (child->parent_ == &object.transform_) RefreshActivation(child->GetGameObject());
    }
}

void Context::DeactivateTree(GameObject& object, bool destroying) {
    const bool active = !destroying && object.ActiveInHierarchy();
    // Unless destroying, an object that is active is left alone, for example a child that a hook
    // moved or switched on during the walk.
    if (active) return;
    const std::vector<Transform*> children = object.transform_.Children();
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableSent_) {
            c.enableSent_ = false;
            c.OnDisable();
        }
        // Comes after OnDisable so that a routine started by that hook is stopped too.
        routines_.StopOwnedBy(&c);
        // A component that never woke gets no OnDestroy. destroyedCalled_ matters when a child and
        // then its parent are destroyed in one frame: both are queued, and the child is visited
        // twice.
        if (destroying && c.awoken_ && !c.destroyedCalled_) {
            c.destroyedCalled_ = true;
            c.OnDestroy();
        }
    }
    for (Transform* child : children) {
        if (child->parent_ == &object.transform_) DeactivateTree(child->GetGameObject(), destroying);
    }
}

void Context::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyRequested_) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (Transform* child : o->transform_.Children())
            stack.push_back(&child->GetGameObject());
    }
    // Only the top object is queued, as the flush collects its descendants; they are marked so
    // that a later Destroy on one of them does nothing.
    destroyQueue_.push_back(object);
    BumpActivationEpoch();  // pending destruction switches callbacks off
}

void Context::Destroy(Component* component) {
    if (component == nullptr || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    componentDestroyQueue_.push_back(component);
    BumpActivationEpoch();
}

void Context::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    GameObject* root = object;
    while (root->transform_.Parent() != nullptr)
        root = &root->transform_.Parent()->GetGameObject();
    // Moving the root moves the whole tree, since descendants look up their scene there.
    root->scene_ = kPersistentScene;
    BumpActivationEpoch();
}

GameObject* Context::Find(std::string_view name) const {
    for (const auto& obj : objects_) {
        // The name is compared first, which spares the climb to the root for objects that do not
        // match.
        if (obj->Name() == name && IsSceneLive(obj->SceneHandle()) && obj->ActiveInHierarchy()) {
            return obj.get();
        }
    }
    return nullptr;
}

void Context::FlushDestroyed() {
    // Destroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        // The queues are emptied before any hook runs, so requests made by hooks go to the next
        // round of the loop.
        roots.swap(destroyQueue_);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);

        std::unordered_set<const GameObject*> dying;
        for (GameObject* root : roots) {
            DeactivateTree(*root, true);
            // The subtree is gathered after the hooks have run, so that it matches the hierarchy
            // they left behind.
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                dying.insert(o);
                for (Transform* child : o->transform_.Children()) {
                    stack.push_back(&child->GetGameObject());
                }
            }
        }
        for (Component* c : comps) {
            if (dying.count(&c->GetGameObject()) != 0) continue;  // goes with its object
            if (c->enableSent_) {
                c->enableSent_ = false;
                c->OnDisable();
            }
            routines_.StopOwnedBy(c);
            if (c->awoken_ && !c->destroyedCalled_) {
                c->destroyedCalled_ = true;
                c->OnDestroy();
            }
        }
        // Unlink, then free everything in one pass.
        for (GameObject* root : roots) {
            Transform* parent = root->transform_.parent_;
            // Only a surviving parent needs its child list cleaned. If the parent is dying as
            // well, the link can stay, because both are freed together below.
            if (parent != nullptr && dying.count(&parent->GetGameObject()) == 0) {
                auto& siblings = parent->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->transform_),
                               siblings.end());
                root->transform_.parent_ = nullptr;
            }
        }
        std::unordered_set<const Component*> dyingComps(comps.begin(), comps.end());
        auto isDyingComp = [&](const Component* c) {
            return dyingComps.count(c) != 0 || dying.count(&c->GetGameObject()) != 0;
        };
        // isDyingComp reads the owner out of each component, so these lists must be filtered while
        // the components still exist. Entries left behind would be called by later frames.
        components_.erase(std::remove_if(components_.begin(), components_.end(), isDyingComp),
                          components_.end());
        updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), isDyingComp), updaters_.end());
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), isDyingComp),
                          startQueue_.end());
        for (Component* c : comps) {
            GameObject& owner = c->GetGameObject();
            // Components of a dying object are freed with it; here only those whose object lives
            // on are removed one by one.
            if (dying.count(&owner) != 0) continue;
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                       list.end());
            // Components after the removed one have moved down a place, and the hearer bits go by
            // place.
            owner.RefreshHearers();
        }
        BumpActivationEpoch();
        // Erasing the owning pointers frees the objects with their components. The survivors keep
        // creation order, on which the result of Find depends when names repeat.
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const auto& o) { return dying.count(o.get()) != 0; }),
                       objects_.end());
    }
}

}  // namespace Engine
