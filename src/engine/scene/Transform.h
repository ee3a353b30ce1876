#pragma once
// Position, rotation (degrees about z) and scale of a game object, relative to its
// parent. World values are computed through the parent chain on request.
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return gameObject_; }

    Transform* Parent() const { return parent_; }
    /// Reparents; with keepWorld the world position, rotation and scale stay put.
    void SetParent(Transform* parent, bool keepWorld = false);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// Direct or deeper descendant with this name; nullptr when none.
    Transform* Find(const char* name) const;
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    /// Product of the scales up the chain (rotation ignored, like a lossy scale).
    Vector3 LossyScale() const;

    /// Local point of this transform to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// Bumped on every change of this transform or an ancestor; lets physics see moves.
    unsigned Version() const;

private:
    friend class Context;
    void Touch() { ++version_; }

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    unsigned version_ = 0;
};

}  // namespace Engine
