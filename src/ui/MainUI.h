#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace Engine

namespace Tovarin::Nestfall {

/// The hold-to-skip gauge of the intro.
class MainUI : public Engine::Component {
public:
    Engine::CanvasGroup* SkipGroup = nullptr;
    Engine::Image* SkipGauge = nullptr;
    /// "Hold to skip" on a dark disc: shown for the whole intro, held or not, so a
    /// new player knows the intro can be skipped. Optional.
    Engine::GameObject* SkipHint = nullptr;
    Engine::GameObject* SkipHintLabel = nullptr;

    void Init();
    void Clean();
    void SetSkipGauge(float value);
    void Update() override;

private:
    void CompleteFade();
    Engine::TweenHandle fade;
};

}  // namespace Tovarin::Nestfall
