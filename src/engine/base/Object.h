#pragma once
// Base of every engine object (game objects and components) and the weak handle
// that knows whether its object is still alive.
#include <memory>

namespace Engine {

/// Shared between an object and the handles that refer to it.
struct Lifetime {
    bool Alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    virtual ~Object() { life_->Alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Lifetime>& LifetimeToken() const { return life_; }

private:
    std::shared_ptr<Lifetime> life_;
};

/// A handle to an object that may die while the handle is held. Get() returns
/// nullptr once the object is gone, so a routine or callback never touches freed memory.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : ptr_(object) {  // NOLINT: a raw pointer becomes a handle freely
        if (object != nullptr) life_ = object->LifetimeToken();
    }

    T* Get() const { return (life_ && life_->Alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

private:
    std::shared_ptr<Lifetime> life_;
    T* ptr_ = nullptr;
};

}  // namespace Engine
