/*
 * Stores only local values and derives every world value by walking up the parent chain on
 * request, so moving a parent needs no update of its children. Setters write a local field and
 * bump the version, which Version sums along the chain. SetParent keeps both ends of the link in
 * step and then has the context refresh activation.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// Turns x and y about the z axis and leaves z alone: (1, 0) at 90 degrees becomes (0, 1). Zero
// degrees returns the input exactly, with no rounding.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
    // World values depend on parent_, so they must be read before the link changes.
    const Vector3 worldPos = Position();
    const float worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const int oldScene = gameObject_.SceneHandle();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    } else {
        gameObject_.scene_ = oldScene;  // a released child stays in the scene it was in
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The new local scale is the old world scale divided by the parent's: world 3 under a
        // parent of 2 gives 1.5. A parent axis of 0 cannot be divided out, so the world value is
        // stored as it is.
        const Vector3 ps = parent_ != nullptr ? parent_->LossyScale() : Vector3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    Touch();
    gameObject_.GetContext().BumpActivationEpoch();
    gameObject_.GetContext().RefreshActivation(gameObject_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Checks all direct children before descending, so a direct child wins over a deeper match under
// an earlier sibling.
Transform* Transform::Find(const char* name) const {
    for (Transform* child : children_) {
        if (child->gameObject_.Name() == name) return child;
    }
    for (Transform* child : children_) {
        if (Transform* t = child->Find(name)) return t;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

// The order is scale, rotate, translate, then the parent's own. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    p = Rotate(p, localRotation_) + localPosition_;
    return parent_ != nullptr ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost ancestor first. An axis scaled by 0 has lost its
// coordinate and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f, localScale_.y != 0 ? p.y / localScale_.y : 0.0f,
            localScale_.z != 0 ? p.z / localScale_.z : 0.0f};
}

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

float Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() + localRotation_ : localRotation_;
}

// The local angle is the difference, unwrapped: world 90 under a parent at 30 stores 60.
void Transform::SetRotation(float worldDegrees) {
    localRotation_ = parent_ != nullptr ? worldDegrees - parent_->Rotation() : worldDegrees;
    Touch();
}

Vector3 Transform::LossyScale() const {
    if (parent_ == nullptr) return localScale_;
    const Vector3 ps = parent_->LossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

unsigned Transform::Version() const {
    // Counters only grow, so the sum up the chain changes whenever any link moves.
    return parent_ != nullptr ? parent_->Version() + version_ : version_;
}

}  // namespace Engine
