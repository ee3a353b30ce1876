#pragma once
// A screen-space canvas: the root of a UI tree. Its children are laid out in
// canvas units (see RectTransform.h) on a reference resolution of 1920 x 1080,
// which is scaled uniformly into the viewport of the camera the canvas is bound
// to, or into the whole screen. A 16:9 viewport maps exactly; any other shape
// leaves bars where nothing is drawn and the pointer hits nothing.
//
// Only root canvases (a Canvas with no Canvas above it) draw and take the
// pointer; a Canvas further down is part of its root's tree. Canvases draw in
// SortingOrder (higher on top), ties in creation order; inside a canvas, objects
// draw in hierarchy order (later siblings and children on top).
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Renderable.h"

namespace Engine {

class Camera;
class Context;
struct DrawCommand;
struct DrawPass;

struct CanvasDef {
    /// Canvas units across and up; set once, before the tree is built.
    Vector2 ReferenceResolution{1920.0f, 1080.0f};
    int SortingOrder = 0;
};

/// A screen overlay: SortingOrder (from Renderable) orders canvases, higher on top.
class Canvas final : public Renderable {
public:
    explicit Canvas(CanvasDef def = {});

    Vector2 ReferenceResolution() const { return referenceResolution_; }

    /// Binds the canvas to a camera's viewport; nullptr: the whole screen.
    void SetCamera(Camera* camera);
    Camera* GetCamera() const;

    /// The viewport the canvas fills, screen pixels: x, y of the top-left corner,
    /// width, height.
    Rect ViewportPixels() const;
    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// Where the canvas is drawn, screen pixels (top-left, width, height): the
    /// reference rectangle scaled into the viewport and centred in it.
    Rect PixelRect() const;
    /// A screen pixel (y down) in canvas units (y up, origin at the centre). False
    /// when it falls outside the drawn area (letterbox bars, outside the viewport);
    /// the point is still written then, beyond the canvas edge, unless the canvas
    /// is not drawn at all (no viewport).
    bool ScreenToCanvas(Vector2 screenPixels, Vector2& canvasPoint) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    /// A Canvas with no Canvas above it.
    bool IsRootCanvas() const;
    /// Appends this canvas's draw commands (screen pixels) in draw order.
    void BuildCommands(std::vector<DrawCommand>& out) const;
    void DrawOverlay(Vector2 screenPixels, DrawPass& pass) const override;

    /// Root canvases of the context that are active and enabled, in draw order
    /// (bottom first). Reuses the vector's storage.
    static void ActiveRootCanvases(Context& context, std::vector<Canvas*>& out);
    /// Brings every layout of every active canvas up to date now (layout groups
    /// re-lay their children), so positions read next are current.
    static void ForceUpdateCanvases(Context& context);

    void OnEnable() override;
    void OnDisable() override;

private:
    Rect ViewportFor(Vector2 screenPixels) const;
    Rect PixelRectFor(Vector2 screenPixels) const;
    void Build(Vector2 screenPixels, std::vector<DrawCommand>& out) const;

    Vector2 referenceResolution_;
    Ref<Camera> camera_;
};

}  // namespace Engine
