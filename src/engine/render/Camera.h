#pragma once
// An orthographic camera: the transform's position is the centre of the view, its
// rotation turns the view. Each enabled camera draws one pass, in rising depth.
//
//   auto* cam = obj->AddComponent<Camera>(CameraDef{.OrthographicSize = 5.4f});
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class Context;

enum class CameraClear {
    SolidColor,  // fill the viewport with the clear colour first
    Nothing      // draw over what earlier cameras left
};

struct CameraDef {
    /// Half the height of the view in world units.
    float OrthographicSize = 5.0f;
    /// Fractions of the screen: x, y of the lower-left corner (y from the bottom),
    /// width, height. Cut to the screen.
    Rect Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear Clear = CameraClear::SolidColor;
    Color ClearColor{0.11f, 0.12f, 0.15f, 1.0f};
    /// Cameras draw in rising depth; equal depths in creation order.
    float Depth = 0.0f;
    /// Off for a camera that only serves its canvases (a UI camera): its pass then
    /// draws no world objects, which the cameras before it have drawn already.
    bool DrawsWorld = true;
};

class Camera;

/// How one camera maps world units to screen pixels for one screen size.
struct CameraView {
    const Engine::Camera* Camera = nullptr;
    /// Pixels: x, y of the top-left corner, width, height (whole pixels).
    Rect Viewport{};
    Vector2 Center{};       // world position seen at the viewport's centre
    float Rotation = 0.0f;  // the camera's world rotation, degrees
    float PixelsPerUnit = 0.0f;
    /// World rectangle (lower-left corner and size) that holds everything seen.
    Rect WorldBounds{};

    /// World point to screen pixels (y down).
    Vector2 WorldToScreen(Vector2 world) const;
    /// Screen pixels (y down) to a world point.
    Vector2 ScreenToWorld(Vector2 screen) const;
    /// False when a circle of that world centre and radius is surely out of view.
    bool MaySee(Vector2 center, float radius) const;
};

class Camera : public Component {
public:
    explicit Camera(CameraDef def = {});

    float OrthographicSize() const { return def_.OrthographicSize; }
    void SetOrthographicSize(float size) { def_.OrthographicSize = size; }
    Rect Viewport() const { return def_.Viewport; }
    void SetViewport(Rect viewport) { def_.Viewport = viewport; }
    CameraClear ClearMode() const { return def_.Clear; }
    void SetClearMode(CameraClear clear) { def_.Clear = clear; }
    Color ClearColor() const { return def_.ClearColor; }
    void SetClearColor(Color color) { def_.ClearColor = color; }
    float Depth() const { return def_.Depth; }
    bool DrawsWorld() const { return def_.DrawsWorld; }
    void SetDepth(float depth) { def_.Depth = depth; }

    /// Fills `out` for a screen of `screenPixels`. False, leaving `out` alone, when
    /// the camera sees nothing: a screen side under one pixel (minimised), an empty
    /// viewport, or an orthographic size that is not above 0.
    bool ComputeView(Vector2 screenPixels, CameraView& out) const;

    /// Conversions for the platform's current screen size. When the camera sees
    /// nothing, ScreenToWorldPoint gives the camera's position and WorldToScreenPoint (0, 0).
    Vector2 ScreenToWorldPoint(Vector2 screenPixel) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;

    /// The active, enabled camera tagged "MainCamera", else the first active and
    /// enabled camera; nullptr when there is none.
    static Camera* Main(Context& context);

private:
    CameraDef def_;
};

}  // namespace Engine
