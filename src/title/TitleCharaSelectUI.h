#pragma once
// The character-select screen over the title menu: an opening animation, then
// three buttons (game start, outfits, return) that each show an inner view while
// highlighted and act when activated again; the egg counts; and the outfit row,
// from which one outfit is equipped and stored at once.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
}  // namespace Engine

namespace Tovarin::Nestfall {

class ElementClothes;
class ElementEggCount;

enum class EnumTitleCharaButton : std::int32_t {
    GameStart = 0,
    Clothes = 1,
    Return = 2,
    Null = 9999,  // no inner view chosen yet
};

class TitleCharaSelectUI : public Engine::Component {
public:
    static constexpr int kGameScene = 2;
    /// The animator bool that plays the opening animation while true.
    static constexpr const char* kInitParameter = "Init";

    TitleCharaSelectUI();

    Engine::Animator* Anim = nullptr;
    Engine::GameObject* Buttons = nullptr;
    std::vector<Engine::Button*> ButtonList;  // game start, outfits, return
    std::vector<ElementEggCount*> EggCountList;
    Engine::GameObject* InnerView = nullptr;
    Engine::GameObject* InnerViewGameStart = nullptr;
    Engine::GameObject* InnerViewClothes = nullptr;
    Engine::GameObject* InnerViewReturn = nullptr;
    Engine::Button* InnerViewClothesBtnReturn = nullptr;
    std::vector<ElementClothes*> Clothes;  // the outfit row in cursor order; never empty
    int ClothesSelectedIndex = 0;

    /// Connects its buttons (not the outfit cards'; each binds its own) to its handlers: once, after they are
    /// set.
    void BindListeners();

    void SetUI(bool onOff);
    void StartAnimation();
    /// The end of the opening animation (also its animation event): the buttons
    /// show and the game-start button is highlighted.
    void EndAnim();
    void SetEggText();

    void CleanInnerView();
    void SetInnerView(int btnIndex);
    void SetInnerViewGameStart();
    void SetInnerViewClothes();
    void SetInnerViewReturn();
    void SetInnerViewMelsa();

    void InitClothes();
    void EquipClothes(int index);
    void EnterClothes();
    /// Highlights the outfit at `index`, clamped to the row (no wrap).
    void SelectClothes(int index);
    /// Keypad codes in the outfit row: 8 the current outfit, 2 the view's return
    /// button, 4 and 6 the previous and next outfit.
    void ClothesInput(int direction);

    void OnClickBtnStart();
    void OnClickBtnMelsa();
    void OnClickBtnClothes();
    void OnClickClothesReturn();
    void OnClickBtnReturn();
    /// "Cancel": the outfit row goes back to the buttons as its DONE button does;
    /// the buttons close the screen at once, as a confirmed BACK does.
    void OnCancel();

    EnumTitleCharaButton InnerViewIndex() const { return innerViewIndex; }

private:
    void Close();
    void ShowInnerView(Engine::GameObject* view);

    EnumTitleCharaButton innerViewIndex = EnumTitleCharaButton::Null;
};

}  // namespace Tovarin::Nestfall
