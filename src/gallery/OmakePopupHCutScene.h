#pragma once
// The gallery's cut-scene viewer: plays one of its own eleven cut scenes, one
// per egg kind, in endless mode until the player returns.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Tovarin::Nestfall {

class HCutScene;

class OmakePopupHCutScene : public Engine::Component {
public:
    enum class EnumOmakeUIControl : std::int32_t { BtnReturn = 0 };

    Engine::Button* BtnReturn = nullptr;
    /// Entry n plays the cut scene of egg kind n.
    std::vector<HCutScene*> HCutScenes;

    void Init();
    /// Connects its buttons to its handlers: once, after they are set.
    void BindListeners();
    void SetUI(bool onOff, int index);
    void CleanHCutScene();
    void SetHCutScene(int index);
    void SetControl(EnumOmakeUIControl c);
    void DeselectAll();
    void Input(int input);
    void OnClickReturn();

private:
    EnumOmakeUIControl nowControl = EnumOmakeUIControl::BtnReturn;
};

/// Shows the cut scene that plays on a UI image: every frame it copies the
/// current picture of the first active cut scene of `Sources` (their own world
/// sprites stay hidden under the gallery's canvas), and names it in `Caption`
/// by its number counted from 1.
class CutSceneScreen : public Engine::Component {
public:
    std::vector<HCutScene*> Sources;
    Engine::Image* Screen = nullptr;
    Engine::Text* Caption = nullptr;

    void OnEnable() override { Update(); }
    void Update() override;
};

}  // namespace Tovarin::Nestfall
