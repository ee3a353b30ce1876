#pragma once
// The pieces of the character select: one egg count, and one outfit of the row.
#include "common/Enums.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Tovarin::Nestfall {

/// How many eggs of one kind the player has put into play, shown up to 999.
class ElementEggCount : public Engine::Component {
public:
    static constexpr int kShownLimit = 999;

    EnumEgg EggType = EnumEgg::Egg0;
    Engine::Text* CountText = nullptr;

    void SetText();
};

/// One outfit of the row: an equip button while it is not worn, an "equipped"
/// button while it is, and a highlight marker while the cursor is on it.
class ElementClothes : public Engine::Component {
public:
    /// The outfit's number: what the store keeps as the equipped outfit and what
    /// the game scene picks the heroine's animations by.
    int ClothesIndex = 0;
    Engine::Button* BtnEquipped = nullptr;
    Engine::Button* BtnEquip = nullptr;
    Engine::GameObject* Selected = nullptr;

    /// Connects its buttons and sliders to its handlers: once, after they are set.
    void BindListeners();

    void Init();
    void UIUpdate();
    void CheckEquip();
    void SetSelected(bool selected);
    void OnClickEquip();
};

}  // namespace Tovarin::Nestfall
