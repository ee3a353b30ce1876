#pragma once
// The gallery's picture viewer: one picture of an outfit's set at a time with
// its number, paging that wraps at both ends, and a return button.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace Engine

namespace Tovarin::Nestfall {

class OmakePopupCG : public Engine::Component {
public:
    enum class EnumOmakeUIControl : std::int32_t { BtnReturn = 0 };

    /// Picture sets of outfits 0 to 3.
    std::vector<const Engine::Sprite*> CGList;
    std::vector<const Engine::Sprite*> CgList1;
    std::vector<const Engine::Sprite*> CgList2;
    std::vector<const Engine::Sprite*> CgList3;
    Engine::Image* ImageCG = nullptr;
    Engine::Text* TextCGIndex = nullptr;
    Engine::Button* BtnLeft = nullptr;
    Engine::Button* BtnRight = nullptr;
    Engine::Button* BtnReturn = nullptr;

    void Init();
    /// Connects its buttons to its handlers: once, after they are set.
    void BindListeners();
    void SetClothes(int index) { clothesIndex = index; }
    void SetUI(bool onOff);
    void SetCG(int index);
    void SetControl(EnumOmakeUIControl c);
    void DeselectAll();
    void Input(int input);
    void OnClickLeft();
    void OnClickRight();
    void OnClickReturn();

    /// The set of an outfit: 1 to 3 their own, 0 and anything else the first.
    const std::vector<const Engine::Sprite*>& SetOf(int outfit) const;
    int NowIndex() const { return nowIndex; }
    int ClothesIndex() const { return clothesIndex; }

private:
    EnumOmakeUIControl nowControl = EnumOmakeUIControl::BtnReturn;
    int nowIndex = 0;
    int clothesIndex = 0;
};

}  // namespace Tovarin::Nestfall
