#pragma once
// The gallery grid: indexes the entries by grid position, keeps the cursor,
// moves it by keypad codes, scrolls the entry under it into view, and hands
// input to the viewer that is open.
//
// Layout rules the content must keep (checked by Init, which logs the entry
// that breaks one): rows numbered from 0 without gaps, at least rows 0 and 1;
// columns contiguous within a row; every row starting at the same column; no
// two entries at one position.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace Engine

namespace Tovarin::Nestfall {

class ElementOmake;
class OmakePopupCG;
class OmakePopupHCutScene;

class OmakeUI : public Engine::Component {
public:
    enum class EnumOmakeUIControl : std::int32_t { BtnTitle = 0, Layouts = 1 };
    /// Column, row.
    using GridPos = std::pair<int, int>;

    Engine::Transform* AreaLayout = nullptr;
    Engine::ScrollRect* ScrollRect = nullptr;
    Engine::RectTransform* ContentPanel = nullptr;
    Engine::Button* BtnTitle = nullptr;
    std::vector<ElementOmake*> ElementList;
    OmakePopupCG* PopupCg = nullptr;
    OmakePopupHCutScene* PopupHCutScene = nullptr;

    void Init();
    /// Connects its buttons to its handlers: once, after they are set.
    void BindListeners();
    void SetControl(EnumOmakeUIControl c);
    void SelectLayoutElement(ElementOmake* e, bool forceScroll);
    void DeselectAll();
    void ClosePopup();
    void InputAction(int input);
    void InputIntro(int) {}
    void InputLayout(int input);
    void InputIllust(int input);
    void InputPlayIntro(int) {}
    void InputPlayGameOver(int) {}
    void InputAnimation(int input);
    void OnClickTitle();

    EnumOmakeUIControl NowControl() const { return nowControl; }
    GridPos NowLayoutPos() const { return nowLayoutPos; }
    /// The entry at a grid position; nullptr when there is none.
    ElementOmake* ElementAt(GridPos pos) const;
    /// Whether the last Init found the layout sound.
    bool LayoutValid() const { return layoutValid; }

private:
    // Logs the first broken layout rule, naming the entry; true when none is broken.
    bool CheckLayout() const;
    void GoTo(GridPos pos);
    /// The first entry after column `x` of `row`, reading row by row; nullptr past the end.
    const ElementOmake* NextInReadingOrder(int x, int row) const;
    int FirstColumn(int row) const;
    int LastColumn(int row) const;

    EnumOmakeUIControl nowControl = EnumOmakeUIControl::BtnTitle;
    std::map<GridPos, ElementOmake*> layoutDic;
    int minimumY = 0;
    int maximumY = 1;
    std::map<int, int> minimumXDic;
    std::map<int, int> maximumXDic;
    GridPos nowLayoutPos{0, 0};
    bool layoutValid = false;
};

}  // namespace Tovarin::Nestfall
