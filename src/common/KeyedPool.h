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

template <typename KeyType, typename T = Engine::GameObject>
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
    void AddKey(const KeyType& key) { Find(key, true); }
    void SetTemplate(const KeyType& key, const Engine::Prefab* prefab) { Find(key, true)->Prefab = prefab; }
    bool HasTemplate(const KeyType& key) const {
        const Entry* e = Find(key);
        return e != nullptr && e->Prefab != nullptr;
    }

    /// Adds `count` inactive copies of the key's template; false when it has none.
    bool Grow(const KeyType& key, int count) {
        Entry* e = Find(key, false);
        Engine::Context* context = Engine::Context::Current();
        if (e == nullptr || e->Prefab == nullptr || context == nullptr) return false;
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* obj = context->Instantiate(*e->Prefab, parent_);
            T* item = nullptr;
            if constexpr (std::is_same_v<T, Engine::GameObject>) {
                item = obj;
            } else {
                item = obj->GetComponent<T>();
            }
            e->List.emplace_back(item);
            obj->SetActive(false);
        }
        return true;
    }

    /// The first inactive instance of the key, growing by `growStep` when all are in
    /// use; nullptr when the key has no template. The instance stays inactive: the
    /// caller puts it into use.
    T* Take(const KeyType& key, int growStep) {
        if (!HasTemplate(key)) return nullptr;
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (const auto& ref : Find(key)->List) {
                T* item = ref.Get();
                if (item != nullptr && !Object(*item).ActiveSelf()) return item;
            }
            if (growStep <= 0 || !Grow(key, growStep)) return nullptr;
        }
        return nullptr;
    }

    /// Every instance of the key, in pool order.
    const List& Instances(const KeyType& key) const {
        static const List kEmpty;
        const Entry* e = Find(key);
        return e != nullptr ? e->List : kEmpty;
    }

    /// Calls f(key, instance) for every instance, key by key in the order keys were added.
    template <typename F>
    void ForEach(F&& f) const {
        for (const Entry& e : entries_) {
            for (const auto& ref : e.List) {
                if (T* item = ref.Get()) f(e.Key, *item);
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
        KeyType Key;
        const Engine::Prefab* Prefab = nullptr;
        KeyedPool::List List;
    };

    Entry* Find(const KeyType& key, bool create = false) {
        for (Entry& e : entries_) {
            if (e.Key == key) return &e;
        }
        if (!create) return nullptr;
        entries_.push_back(Entry{key, nullptr, {}});
        return &entries_.back();
    }
    const Entry* Find(const KeyType& key) const {
        for (const Entry& e : entries_) {
            if (e.Key == key) return &e;
        }
        return nullptr;
    }

    Engine::Transform* parent_ = nullptr;
    std::vector<Entry> entries_;
};

}  // namespace Tovarin::Nestfall
