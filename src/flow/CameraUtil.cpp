/*
 * Fits a camera's viewport to a fixed aspect ratio and refits it when the screen size changes.
 * Awake has to save the camera's own viewport before the first Apply overwrites it. Update then
 * compares the screen with lastScreen and calls Apply only on a difference.
 */
#include "flow/CameraUtil.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Tovarin::Nestfall {

Engine::Rect CameraUtil::Letterbox(float width, float height, Engine::Rect current) {
    // A minimised or zero-sized window has no shape to fit: keep what there is.
    if (!(width > 0.0f) || !(height > 0.0f)) return current;
    // Screen shape relative to the target. 1024 x 768 gives 0.75: height 0.75, y 0.125, bars above
    // and below. 2560 x 1080 gives about 1.333: width 0.75, x 0.125, bars at the sides. The other
    // axis keeps the values from current.
    const float b = (width / height) / kAspect;
    Engine::Rect r = current;
    if (b < 1.0f) {
        r.height = b;
        r.y = (1.0f - b) * 0.5f;
    } else {
        r.width = 1.0f / b;
        r.x = (1.0f - 1.0f / b) * 0.5f;
    }
    return r;
}

int CameraUtil::RenderHeight(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) return 0;
    // For example 1366 x 768 gives 1079.47, cut to 1079.
    return static_cast<int>(height / width * static_cast<float>(kRenderWidth));
}

void CameraUtil::Awake() {
    if (auto* camera = GetGameObject().GetComponent<Engine::Camera>()) ownViewport = camera->Viewport();
    Engine::Platform& platform = GetContext().GetPlatform();
    const Engine::Vector2 screen = platform.ScreenSize();
    const int h = RenderHeight(screen.x, screen.y);
    if (h > 0) platform.RequestResolution(kRenderWidth, h, true);
    Apply();
}

void CameraUtil::Update() {
    if (GetContext().GetPlatform().ScreenSize() != lastScreen) Apply();
}

void CameraUtil::Apply() {
    const Engine::Vector2 screen = GetContext().GetPlatform().ScreenSize();
    // Stored before the early return, so a minimised window is not retried every frame; its
    // restored size differs and triggers the fit.
    lastScreen = screen;
    auto* camera = GetGameObject().GetComponent<Engine::Camera>();
    // A minimised window keeps the picture it had.
    if (camera == nullptr || !(screen.x > 0.0f) || !(screen.y > 0.0f)) return;
    const Engine::Rect viewport = Letterbox(screen.x, screen.y, ownViewport);
    camera->SetViewport(viewport);
    if (!UseSubCameras) return;
    for (Engine::Camera* other : GetContext().FindObjectsOfType<Engine::Camera>(true)) {
        if (other != camera) other->SetViewport(viewport);
    }
}

}  // namespace Tovarin::Nestfall
