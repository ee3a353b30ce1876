#pragma once
// The title menu: a loading view while the services start, five buttons (start,
// options, quit, gallery, credits, in cursor order) and a full-screen flash when
// the menu comes up.
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine

namespace Tovarin::Nestfall {

class TitleUI : public Engine::Component {
public:
    static constexpr float kFlashUpSeconds = 0.05f;
    static constexpr float kFlashDownSeconds = 0.2f;
    static constexpr int kGalleryScene = 3;
    static constexpr int kCreditScene = 4;

    Engine::GameObject* TitleLoadingObject = nullptr;
    Engine::GameObject* Buttons = nullptr;
    Engine::Image* FadeImage = nullptr;
    std::vector<Engine::Button*> ButtonList;  // start, options, quit, gallery, credits

    /// Connects its buttons and sliders to its handlers: once, after they are set.
    void BindListeners();

    /// true: the loading view, no buttons; false: the buttons, with one flash.
    void SetLoading(bool onOff);

    void OnClickBtnStart();
    void OnClickBtnOption();
    void OnClickBtnQuit();
    void OnClickOmake();
    void OnClickCredit();
};

}  // namespace Tovarin::Nestfall
