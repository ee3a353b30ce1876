#pragma once
// A keyed object pool: a template per key and an ordered list of instances per key.
// Taking scans the key's list from the front for the first inactive instance; when
// every instance is in use the list grows by a fixed number of inactive copies and
// the scan runs again. An instance goes back by being deactivated; pools never shrink.
// Instances are children of the pool's parent, so they die with their owner.
#include <map>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Tovarin::Nestfall {

template <typename Key>
class KeyedPool {
public:
    /// `parent` holds the instances; null makes them roots of the active scene.
    explicit KeyedPool(Engine::Transform* parent = nullptr) : parent_(parent) {}

    void SetParent(Engine::Transform* parent) { parent_ = parent; }

    /// Empties both tables (instances already made stay where they are).
    void Clear() {
        templates_.clear();
        pools_.clear();
    }

    void SetTemplate(const Key& key, const Engine::Prefab* prefab) { templates_[key] = prefab; }
    bool HasTemplate(const Key& key) const { return templates_.count(key) != 0; }

    /// Adds `count` inactive copies of the key's template; false when it has none.
    bool Grow(const Key& key, int count) {
        auto it = templates_.find(key);
        if (it == templates_.end() || it->second == nullptr) return false;
        Engine::Context* context = Engine::Context::Current();
        if (context == nullptr) return false;
        auto& list = pools_[key];
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* obj = context->Instantiate(*it->second, parent_);
            obj->SetActive(false);
            list.emplace_back(obj);
        }
        return true;
    }

    /// The first inactive instance of the key, growing by `growStep` when all are in
    /// use. nullptr when the key has no template. The instance stays inactive: the
    /// caller puts it into use.
    Engine::GameObject* Take(const Key& key, int growStep) {
        if (!HasTemplate(key)) return nullptr;
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto& list = pools_[key];
            for (auto& ref : list) {
                Engine::GameObject* obj = ref.Get();
                if (obj != nullptr && !obj->ActiveSelf()) return obj;
            }
            if (growStep <= 0 || !Grow(key, growStep)) return nullptr;
        }
        return nullptr;
    }

    /// Every instance of the key, in pool order.
    const std::vector<Engine::Ref<Engine::GameObject>>& Instances(const Key& key) const {
        static const std::vector<Engine::Ref<Engine::GameObject>> kEmpty;
        auto it = pools_.find(key);
        return it != pools_.end() ? it->second : kEmpty;
    }

    const std::map<Key, std::vector<Engine::Ref<Engine::GameObject>>>& Pools() const {
        return pools_;
    }

private:
    Engine::Transform* parent_ = nullptr;
    std::map<Key, const Engine::Prefab*> templates_;
    std::map<Key, std::vector<Engine::Ref<Engine::GameObject>>> pools_;
};

}  // namespace Tovarin::Nestfall
