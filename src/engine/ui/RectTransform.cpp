#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    RectTransform* added = object.AddComponent<RectTransform>();
    added->Reconcile();  // remember the starting place before anything around it moves
    return *added;
}

RectTransform& CreateUiObject(Context& context, std::string name, Transform* parent) {
    GameObject* object = context.CreateGameObject(std::move(name), parent);
    RectTransform& rect = RectTransform::Of(*object);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

void RectTransform::Awake() { Reconcile(); }

bool RectTransform::CanvasRootSize(Vector2& size) const {
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsRootCanvas()) return false;
    size = canvas->ReferenceResolution();
    return true;
}

Vector2 RectTransform::Pivot() const {
    Vector2 unused;
    return CanvasRootSize(unused) ? Vector2{0.5f, 0.5f} : pivot_;
}

void RectTransform::ParentRect(Vector2& size, Vector2& pivot) const {
    size = {0.0f, 0.0f};
    pivot = {0.5f, 0.5f};
    const Transform* parent = GetTransform().Parent();
    if (parent == nullptr) return;
    const GameObject& p = parent->GetGameObject();
    if (const auto* rect = p.GetComponent<RectTransform>()) {
        size = rect->Size();
        pivot = rect->Pivot();
    } else if (const auto* canvas = p.GetComponent<Canvas>(); canvas != nullptr) {
        size = canvas->ReferenceResolution();
    }
}

Vector2 RectTransform::Size() const {
    Vector2 size;
    if (CanvasRootSize(size)) return size;
    Vector2 parentSize, parentPivot;
    ParentRect(parentSize, parentPivot);
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    const Vector2 pivot = Pivot();
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Vector2 rootSize;
    if (CanvasRootSize(rootSize)) return {0.0f, 0.0f};
    Vector2 parentSize, parentPivot;
    ParentRect(parentSize, parentPivot);
    const Vector2 pivot = pivot_;
    const float ax = Lerp(anchorMin_.x, anchorMax_.x, pivot.x);
    const float ay = Lerp(anchorMin_.y, anchorMax_.y, pivot.y);
    return {parentSize.x * (ax - parentPivot.x), parentSize.y * (ay - parentPivot.y)};
}

void RectTransform::Reconcile() const {
    const Transform* parent = GetTransform().Parent();
    const Vector2 reference = AnchorReference();
    if (placed_ && parent == knownParent_ && !(reference == anchorRef_)) {
        Vector3 p = GetTransform().LocalPosition();
        p.x += reference.x - anchorRef_.x;
        p.y += reference.y - anchorRef_.y;
        GetTransform().SetLocalPosition(p);
    }
    anchorRef_ = reference;
    knownParent_ = parent;
    placed_ = true;
}

void RectTransform::ReconcileChildren() const {
    for (Transform* child : GetTransform().Children()) {
        if (const auto* rect = child->GetGameObject().GetComponent<RectTransform>()) {
            rect->Reconcile();
            rect->ReconcileChildren();
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Reconcile();
    anchorMin_ = min;
    anchorMax_ = max;
    Reconcile();
    ReconcileChildren();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Reconcile();
    pivot_ = pivot;
    Reconcile();
    ReconcileChildren();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Reconcile();
    sizeDelta_ = size;
    ReconcileChildren();
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize, parentPivot;
    ParentRect(parentSize, parentPivot);
    SetSizeDelta({size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)});
}

Vector2 RectTransform::AnchoredPosition() const {
    Reconcile();
    const Vector3 p = GetTransform().LocalPosition();
    return {p.x - anchorRef_.x, p.y - anchorRef_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Reconcile();
    Vector3 p = GetTransform().LocalPosition();
    p.x = anchorRef_.x + position.x;
    p.y = anchorRef_.y + position.y;
    GetTransform().SetLocalPosition(p);
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) found = canvas;
    }
    return found;
}

Rect RectTransform::CanvasRect() const {
    const Rect local = LocalRect();
    const Canvas* canvas = GetCanvas();
    const Transform& self = GetTransform();
    const Vector3 corners[4] = {{local.x, local.y},
                                {local.x + local.width, local.y},
                                {local.x, local.y + local.height},
                                {local.x + local.width, local.y + local.height}};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = self.TransformPoint(corners[i]);
        if (canvas != nullptr) p = canvas->GetTransform().InverseTransformPoint(p);
        if (i == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenToLocal(Vector2 screenPixels, Vector2& local) const {
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr || canvas->PixelRect().width <= 0.0f) return false;
    Vector2 canvasPoint;
    canvas->ScreenToCanvas(screenPixels, canvasPoint);
    const Vector3 world = canvas->GetTransform().TransformPoint(canvasPoint);
    local = GetTransform().InverseTransformPoint(world).XY();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPixels) const {
    const Canvas* canvas = GetCanvas();
    Vector2 canvasPoint;
    if (canvas == nullptr || !canvas->ScreenToCanvas(screenPixels, canvasPoint)) return false;
    const Vector3 world = canvas->GetTransform().TransformPoint(canvasPoint);
    return LocalRect().Contains(GetTransform().InverseTransformPoint(world).XY());
}

}  // namespace Engine
