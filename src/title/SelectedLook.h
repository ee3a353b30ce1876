#pragma once
// Makes the control under the keyboard cursor plain to see from across a room:
// while its control is the selected one, the face swaps to its selected picture,
// a marker beside it shows and the control grows a little.
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Image;
class Selectable;
struct Sprite;
}  // namespace Engine

namespace Tovarin::Nestfall {

class SelectedLook : public Engine::Component {
public:
    Engine::Selectable* Target = nullptr;
    Engine::Image* Face = nullptr;
    const Engine::Sprite* NormalSprite = nullptr;
    const Engine::Sprite* SelectedSprite = nullptr;
    Engine::GameObject* Marker = nullptr;  // optional
    float SelectedScale = 1.08f;

    void OnEnable() override;
    void Update() override;

    bool ShowsSelected() const { return shown; }

private:
    void Show(bool selected);

    bool shown = false;
};

}  // namespace Tovarin::Nestfall
