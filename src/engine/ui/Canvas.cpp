/*
 * Fits a canvas of fixed reference size into a camera's viewport or the whole screen, and turns
 * the graphics below a root canvas into draw commands. PixelRectFor is the base of drawing and of
 * both coordinate conversions, so they agree on scale and offset. Enabled canvases sit in a list
 * kept per context, from which the active roots are picked and sorted.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Context.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiTree_local.h"

namespace Engine {
namespace {

// Canvases of a context that are enabled, so lookups need no walk over every object.
struct CanvasRegistry {
    std::vector<Canvas*> Enabled;
};

// Visits an object's own grids before those of its children. Disabled grids are skipped, and an
// inactive child is skipped with its whole subtree; the starting object's own state is left to the
// caller.
void RebuildLayouts(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (auto* grid = dynamic_cast<GridLayoutGroup*>(c.get())) grid->ForceRebuild();
    }
    for (const Transform* child : object.GetTransform().Children()) {
        if (child->GetGameObject().ActiveSelf()) RebuildLayouts(child->GetGameObject());
    }
}

}  // namespace

Canvas::Canvas(CanvasDef def)
    : Renderable(RenderSpace::ScreenOverlay), referenceResolution_(def.ReferenceResolution) {
    SetSortingOrder(def.SortingOrder);
}

void Canvas::OnEnable() { GetContext().Extension<CanvasRegistry>().Enabled.push_back(this); }

// The list holds raw pointers, so each canvas must leave it here before it is destroyed.
void Canvas::OnDisable() {
    auto& list = GetContext().Extension<CanvasRegistry>().Enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::SetCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }
Camera* Canvas::GetCamera() const { return camera_.Get(); }

// Any canvas component found on an ancestor makes this one nested; whether that canvas is enabled
// is not checked here.
bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

// A camera that cannot compute a view gives an empty rectangle, which PixelRectFor passes on as
// empty. Without a camera the whole screen is used, with negative sizes taken as 0.
Rect Canvas::ViewportFor(Vector2 screenPixels) const {
    if (const Camera* camera = camera_.Get()) {
        CameraView view;
        if (!camera->ComputeView(screenPixels, view)) return {};
        return view.Viewport;
    }
    return {0.0f, 0.0f, std::max(0.0f, screenPixels.x), std::max(0.0f, screenPixels.y)};
}

Rect Canvas::PixelRectFor(Vector2 screenPixels) const {
    const Rect vp = ViewportFor(screenPixels);
    const Vector2 ref = referenceResolution_;
    if (vp.width <= 0.0f || vp.height <= 0.0f || ref.x <= 0.0f || ref.y <= 0.0f) return {};
    // The smaller ratio lets the whole canvas fit, centred. A reference of 800x600 in a 1600x900
    // viewport has ratios 2 and 1.5, so it becomes 1200x900 with 200 pixels free on either side.
    const float s = std::min(vp.width / ref.x, vp.height / ref.y);
    const float w = ref.x * s;
    const float h = ref.y * s;
    return {vp.x + (vp.width - w) * 0.5f, vp.y + (vp.height - h) * 0.5f, w, h};
}

Rect Canvas::ViewportPixels() const { return ViewportFor(GetContext().GetPlatform().ScreenSize()); }

Rect Canvas::PixelRect() const { return PixelRectFor(GetContext().GetPlatform().ScreenSize()); }

float Canvas::ScaleFactor() const {
    const Rect r = PixelRect();
    return referenceResolution_.x > 0.0f ? r.width / referenceResolution_.x : 0.0f;
}

// Canvas points start at the centre with y up, while screen y runs down. In the 800x600 example
// above, pixel (200, 0) maps to (-400, 300). The point is also written when the pixel lies outside
// and the result is false; only an empty rectangle leaves it untouched.
bool Canvas::ScreenToCanvas(Vector2 screenPixels, Vector2& canvasPoint) const {
    const Rect r = PixelRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    const Vector2 p = screenPixels;
    const float s = r.width / referenceResolution_.x;
    canvasPoint = {(p.x - r.x) / s - referenceResolution_.x * 0.5f,
                   referenceResolution_.y * 0.5f - (p.y - r.y) / s};
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Inverse of ScreenToCanvas. With an empty rectangle the scale is 0 and every point lands on the
// rectangle's corner.
Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    const Rect r = PixelRect();
    const float s = referenceResolution_.x > 0.0f ? r.width / referenceResolution_.x : 0.0f;
    return {r.x + (canvasPoint.x + referenceResolution_.x * 0.5f) * s,
            r.y + (referenceResolution_.y * 0.5f - canvasPoint.y) * s};
}

void Canvas::Build(Vector2 screenPixels, std::vector<DrawCommand>& out) const {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    UiDrawArgs args;
    args.Canvas = this;
    args.PixelRect = PixelRectFor(screenPixels);
    // A non-empty rectangle also proves the reference width is above 0, which the division below
    // relies on.
    if (args.PixelRect.width <= 0.0f || args.PixelRect.height <= 0.0f) return;
    args.ReferenceSize = referenceResolution_;
    args.Scale = args.PixelRect.width / referenceResolution_.x;
    auto visit = [&](const Graphic& graphic, const UiTree::WalkState& state) {
        // Each graphic gets a fresh copy, so one graphic's alpha and clip cannot leak into the
        // next.
        UiDrawArgs a = args;
        a.Alpha = state.Alpha;
        a.Clipped = state.Clipped;
        a.Clip = state.Clip;
        graphic.Emit(a, out);
    };
    UiTree::Walk(GetGameObject(), UiTree::WalkState{}, visit);
}

void Canvas::BuildCommands(std::vector<DrawCommand>& out) const {
    Build(GetContext().GetPlatform().ScreenSize(), out);
}

void Canvas::DrawOverlay(Vector2 screenPixels, DrawPass& pass) const { Build(screenPixels, pass.Commands); }

void Canvas::ActiveRootCanvases(Context& context, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : context.Extension<CanvasRegistry>().Enabled) {
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    }
    // Lower sorting orders come first. std::sort does not keep the order of equals, so creation
    // order settles ties and the result stays the same from call to call.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->CreationSequence() < b->CreationSequence();
    });
}

void Canvas::ForceUpdateCanvases(Context& context) {
    // Works on its own list, so a canvas enabled or disabled during a rebuild does not disturb the
    // loop.
    std::vector<Canvas*> canvases;
    ActiveRootCanvases(context, canvases);
    for (const Canvas* c : canvases)
        RebuildLayouts(c->GetGameObject());
}

}  // namespace Engine
