#pragma once
// Small helpers the scenes put on their objects: a fixed 16:9 picture with black
// bars, placing an object on a circle, and sound hooks for animations and buttons.
#include <string_view>

#include "common/Enums.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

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

/// Places its object on a circle around its parent: 0 degrees straight above, clockwise.
class Degree : public Engine::Component {
public:
    float Deg = 0.0f;
    float CircleR = 400.0f;
    void SetDegreePos();
};

/// Lets animation events play sounds.
class AnimationUtil : public Engine::Component {
public:
    AnimationUtil();
    void PlaySESound(std::string_view key);
    void PlayHVoiceSound(std::string_view key);
};

/// Lets buttons play sounds, by key or by an interface sound.
class ButtonUtil : public Engine::Component {
public:
    EnumUISound UISound = EnumUISound::SoundCommonButtonClick;
    void PlaySound(std::string_view msg);
    void PlaySoundByEnum();
};

}  // namespace Tovarin::Nestfall
