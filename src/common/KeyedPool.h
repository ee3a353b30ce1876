#pragma once
// A keyed object pool: a template per key and an ordered list of instances per key.
// Taking scans the key's list from the front for the first inactive instance; when
// every instance is in use the list grows by a fixed number of inactive copies and
// the scan runs again. An instance goes back by being deactivated; pools never shrink.
// T is the component the pool hands out (or GameObject itself).
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace Tovarin::Nestfall {

template <typename Key, typename T = Engine::GameObject>
class KeyedPool {
public:
    using List = std::vector<Engine::Ref<T>>;

    /// `parent` holds the instances; null makes them roots of the active scene,
    /// which then die with that scene.
    explicit KeyedPool(Engine::Transform* parent = nullptr) : parent_(parent) {}

    void SetParent(Engine::Transform* parent) { parent_ = parent; }

    /// Empties both tables (instances already made stay where they are).
    void Clear() { entries_.clear(); }

    /// Adds an empty list for `key` (keys keep the order they were added in).
    void AddKey(const Key& key) { Find(key, true); }
    void SetTemplate(const Key& key, const Engine::Prefab* prefab) { Find(key, true)->prefab = prefab; }
    bool HasTemplate(const Key& key) const {
        const Entry* e = Find(key);
        return e != nullptr && e->prefab != nullptr;
    }

    /// Adds `count` inactive copies of the key's template; false when it has none.
    bool Grow(const Key& key, int count) {
        Entry* e = Find(key, false);
        Engine::Context* context = Engine::Context::Current();
        if (e == nullptr || e->prefab == nullptr || context == nullptr) return false;
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* obj = context->Instantiate(*e->prefab, parent_);
            T* item = nullptr;
            if constexpr (std::is_same_v<T, Engine::GameObject>) {
                item = obj;
            } else {
                item = obj->GetComponent<T>();
            }
            e->list.emplace_back(item);
            obj->SetActive(false);
        }
        return true;
    }

    /// The first inactive instance of the key, growing by `growStep` when all are in
    /// use; nullptr when the key has no template. The instance stays inactive: the
    /// caller puts it into use.
    T* Take(const Key& key, int growStep) {
        if (!HasTemplate(key)) return nullptr;
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (const auto& ref : Find(key)->list) {
                T* item = ref.Get();
                if (item != nullptr && !Object(*item).ActiveSelf()) return item;
            }
            if (growStep <= 0 || !Grow(key, growStep)) return nullptr;
        }
        return nullptr;
    }

    /// Every instance of the key, in pool order.
    const List& Instances(const Key& key) const {
        static const List kEmpty;
        const Entry* e = Find(key);
        return e != nullptr ? e->list : kEmpty;
    }

    /// Calls f(key, instance) for every instance, key by key in the order keys were added.
    template <typename F>
    void ForEach(F&& f) const {
        for (const Entry& e : entries_) {
            for (const auto& ref : e.list) {
                if (T* item = ref.Get()) f(e.key, *item);
            }
        }
    }

    static Engine::GameObject& Object(T& item) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            return item;
        } else {
            return item.GetGameObject();
        }
    }

private:
    struct Entry {
        Key key;
        const Engine::Prefab* prefab = nullptr;
        List list;
    };

    Entry* Find(const Key& key, bool create = false) {
        for (Entry& e : entries_) {
            if (e.key == key) return &e;
        }
        if (!create) return nullptr;
        entries_.push_back(Entry{key, nullptr, {}});
        return &entries_.back();
    }
    const Entry* Find(const Key& key) const {
        for (const Entry& e : entries_) {
            if (e.key == key) return &e;
        }
        return nullptr;
    }

    Engine::Transform* parent_ = nullptr;
    std::vector<Entry> entries_;
};

}  // namespace Tovarin::Nestfall
