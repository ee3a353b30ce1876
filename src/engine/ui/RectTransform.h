#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle.
//
// Canvas units: one unit is one pixel of the canvas's reference resolution
// (1920 x 1080), y points up, and the origin is the centre of the canvas (the
// root canvas object's local space). The canvas scales these units into pixels.
//
// How the transform and the rectangle relate:
//   - The object's Transform local position is its pivot point, relative to the
//     parent's pivot, in the parent's local units: a UI object is placed like any
//     other object, so world positions, TransformPoint and local X/Y tweens work
//     as everywhere else.
//   - AnchoredPosition is that same point measured from the anchor reference point
//     (the pivot's spot between the anchors), so
//         local position = anchor reference point + AnchoredPosition.
//     A tween that moves local Y by d moves AnchoredPosition.y by d.
//   - Changing anchors, pivot or size, here or on a parent, keeps
//     AnchoredPosition and moves the local position with the anchor reference
//     point. After a reparent the local position stays as Transform::SetParent
//     left it and AnchoredPosition follows from it.
//
// Build UI objects with CreateUiObject (or RectTransform::Of on a fresh object)
// so the rectangle knows its starting place before anything around it changes.
#include <string>
#include <utility>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;
class Context;
class GameObject;
class Transform;

class RectTransform final : public Component {
public:
    /// The rectangle of `object`, added when the object has none yet.
    static RectTransform& Of(GameObject& object);

    /// Lower-left and upper-right anchors, as fractions 0..1 of the parent's rectangle.
    /// Default (0.5, 0.5) for both: a fixed-size rectangle at the parent's centre.
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    /// Point of the rectangle that sits on the local position, 0..1 from its
    /// lower-left corner. Default (0.5, 0.5).
    Vector2 Pivot() const;
    void SetPivot(Vector2 pivot);
    /// Size beyond the anchors' span, canvas units. Default (100, 100).
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    /// Sets SizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(Vector2 size);
    /// The pivot measured from the anchor reference point, canvas units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// Width and height, canvas units (before this object's scale).
    Vector2 Size() const;
    /// The rectangle in this object's local space: the pivot is (0, 0).
    Rect LocalRect() const;
    /// Bounding box of the rectangle in the canvas's units (scales and moves of
    /// every ancestor applied).
    Rect CanvasRect() const;
    /// The root canvas this rectangle belongs to; nullptr when there is none.
    Canvas* GetCanvas() const;

    /// A screen pixel (y down) in this rectangle's local space, for any pixel (one in
    /// the letterbox bars maps beyond the canvas edge, as a drag needs). False when
    /// there is no canvas or it is not drawn.
    bool ScreenToLocal(Vector2 screenPixels, Vector2& local) const;
    /// True when the screen pixel falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPixels) const;

    void Awake() override;

private:
    friend class Canvas;
    // Follows anchor reference moves so AnchoredPosition stays put (see above).
    void Reconcile() const;
    void ReconcileChildren() const;
    // The anchor reference point in the parent's local space.
    Vector2 AnchorReference() const;
    // The parent's rectangle (size and pivot); a parent that is not a UI object
    // counts as a rectangle of size 0 at its origin.
    void ParentRect(Vector2& size, Vector2& pivot) const;
    // Nonzero when this object is a root canvas with that reference size.
    bool CanvasRootSize(Vector2& size) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchorRef_{};
    mutable const Transform* knownParent_ = nullptr;
    mutable bool placed_ = false;  // anchorRef_ and knownParent_ are valid
};

/// A new active UI object with a rectangle, under `parent` (a root when null), at
/// AnchoredPosition (0, 0). (RectTransform::Of keeps an object's local position.)
RectTransform& CreateUiObject(Context& context, std::string name, Transform* parent);
inline RectTransform& CreateUiObject(Context& context, std::string name, RectTransform& parent) {
    return CreateUiObject(context, std::move(name), &parent.GetTransform());
}

}  // namespace Engine
