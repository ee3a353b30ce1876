#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Tovarin::Nestfall {

/// Keeps its camera's picture at 16:9: the largest centred 16:9 viewport, bars around.
class CameraUtil : public Engine::Component {
public:
    static constexpr float kAspect = 1.7777778f;
    static constexpr int kRenderWidth = 1920;

    bool UseSubCameras = false;

    void Awake() override;
    /// Follows later changes of the window's size too (a resized or restored window).
    void Update() override;

    /// The viewport for a screen of `width` x `height` pixels, given the camera's own.
    /// A screen with no area (minimised) keeps `current`.
    static Engine::Rect Letterbox(float width, float height, Engine::Rect current);
    /// Render height for the fixed width: height / width * 1920, cut towards zero;
    /// 0 for a screen with no width.
    static int RenderHeight(float width, float height);

private:
    void Apply();
    Engine::Vector2 lastScreen{-1.0f, -1.0f};
    // The camera's viewport before any bars: every fit starts from it, so bars of
    // an earlier screen shape never stack.
    Engine::Rect ownViewport{0, 0, 1, 1};
};

}  // namespace Tovarin::Nestfall
