/*
 * Runs the gallery grid. Init indexes the entries by column and row and notes the first and last
 * column of each row; key moves then compute a position from those tables and look up its entry.
 * InputAction sends each code to the grid or to a viewer according to the manager's state.
 * SelectLayoutElement keeps the cursor position, the event system's selection and the markers in
 * step, for keys and pointer clicks alike. Init has to come before any input, since the moves rely
 * on its tables.
 */
#include "gallery/OmakeUI.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "common/Enums.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "flow/LoadingManager.h"
#include "gallery/ElementOmake.h"
#include "gallery/OmakeManager.h"
#include "gallery/OmakePopupCG.h"
#include "gallery/OmakePopupHCutScene.h"

namespace Tovarin::Nestfall {
namespace {

constexpr int kTitleScene = 0;

const std::string& NameOf(const ElementOmake& e) { return e.GetGameObject().Name(); }

}  // namespace

void OmakeUI::Init() {
    if (PopupCg != nullptr) PopupCg->Init();
    if (PopupHCutScene != nullptr) PopupHCutScene->Init();
    // The tables are emptied first, so running Init again rebuilds them rather than mixing old and
    // new places.
    minimumXDic.clear();
    maximumXDic.clear();
    layoutDic.clear();
    // The row range starts as 0 to 1 and can only widen, so a grid with entries in row 0 alone
    // still ends with maximumY 1, which CheckLayout reports.
    minimumY = 0;
    maximumY = 1;
    nowLayoutPos = {0, 0};
    for (ElementOmake* e : ElementList) {
        if (e == nullptr) continue;
        const int x = e->LayoutX;
        const int y = e->LayoutY;
        if (y <= minimumY) minimumY = y;
        if (y >= maximumY) maximumY = y;
        // try_emplace stores x for a new row and otherwise leaves the old value to be compared:
        // entries at columns 3, 1 and 2 of a row give a minimum of 1 and a maximum of 3.
        auto [lo, newRow] = minimumXDic.try_emplace(y, x);
        if (!newRow) lo->second = std::min(lo->second, x);
        auto [hi, newRowHi] = maximumXDic.try_emplace(y, x);
        if (!newRowHi) hi->second = std::max(hi->second, x);
        // The first entry on a place keeps it. A later one with the same place is left out of the
        // map, though it is still initialised below.
        layoutDic.try_emplace({x, y}, e);
        e->Init();
    }
    layoutValid = CheckLayout();
    nowLayoutPos = {FirstColumn(minimumY), minimumY};
}

// Logs each problem and carries on, so one run lists them all; it changes nothing in the grid. The
// one early exit is an empty grid, because the steps further down need at least one entry.
bool OmakeUI::CheckLayout() const {
    bool ok = true;
    const auto broken = [&ok](std::string_view message, auto&&... args) {
        Engine::Log::Error(message, args...);
        ok = false;
    };
    if (layoutDic.empty()) {
        broken("Gallery layout: the grid has no entries");
        return false;
    }
    // Every entry once, so a clash names both entries.
    for (const ElementOmake* e : ElementList) {
        if (e == nullptr) continue;
        // at() finds a holder for every non-null entry, since Init has put each of their places in
        // the map.
        const ElementOmake* holder = layoutDic.at({e->LayoutX, e->LayoutY});
        if (holder != e) {
            broken(
                "Gallery layout: entry {0} at ({1}, {2}) shares its place with entry {3}; the cursor never "
                "reaches it",
                NameOf(*e), e->LayoutX, e->LayoutY, NameOf(*holder));
        }
        if (e->LayoutY < 0) {
            broken("Gallery layout: entry {0} at ({1}, {2}) is in a row above row 0", NameOf(*e), e->LayoutX,
                   e->LayoutY);
        }
    }
    const ElementOmake* last = layoutDic.rbegin()->second;
    int firstColumn = 0;
    bool haveFirst = false;
    // Negative rows were reported above, so the row scan starts at 0 at the earliest.
    for (int row = std::max(minimumY, 0); row <= maximumY; ++row) {
        auto lo = minimumXDic.find(row);
        if (lo == minimumXDic.end()) {
            const ElementOmake* below = nullptr;
            for (const auto& [pos, e] : layoutDic) {
                // Looks for the nearest filled row under the gap, to name an entry the maintainer
                // can find. With entries in row 0 alone, row 1 has nothing below it and the other
                // message is used.
                if (pos.second > row && (below == nullptr || pos.second < below->LayoutY)) below = e;
            }
            if (below != nullptr) {
                broken("Gallery layout: row {0} has no entries, so entry {1} at ({2}, {3}) sits below a gap",
                       row, NameOf(*below), below->LayoutX, below->LayoutY);
            } else {
                broken(
                    "Gallery layout: row {0} has no entries; the grid needs rows 0 and 1 at least (last "
                    "entry "
                    "{1})",
                    row, NameOf(*last));
            }
            continue;
        }
        const int hi = maximumXDic.at(row);
        // The first filled row sets the start column that later rows must share.
        if (!haveFirst) {
            firstColumn = lo->second;
            haveFirst = true;
        } else if (lo->second != firstColumn) {
            const ElementOmake* e = layoutDic.at({lo->second, row});
            broken(
                "Gallery layout: entry {0} at ({1}, {2}) starts its row at column {1}, but the rows above "
                "start at column {3}",
                NameOf(*e), lo->second, row, firstColumn);
        }
        // Walks between the row's own ends: with entries at columns 0 and 2, column 1 is reported
        // as a gap before the entry at column 2.
        for (int x = lo->second; x <= hi; ++x) {
            if (layoutDic.count({x, row}) != 0) continue;
            const ElementOmake* after = NextInReadingOrder(x, row);
            if (after == nullptr) after = last;
            broken("Gallery layout: column {0} of row {1} is empty, a gap before entry {2} at ({3}, {4})", x,
                   row, NameOf(*after), after->LayoutX, after->LayoutY);
        }
    }
    return ok;
}

const ElementOmake* OmakeUI::NextInReadingOrder(int x, int row) const {
    // The map runs column by column; the player reads the grid row by row.
    const ElementOmake* next = nullptr;
    for (const auto& [pos, e] : layoutDic) {
        const auto [ex, ey] = pos;
        const bool after = ey > row || (ey == row && ex > x);
        // Keeps the closest candidate, lower row first and then lower column. After column 1 of
        // row 0, an entry at column 2 of row 0 beats one at column 0 of row 1.
        if (after && (next == nullptr || ey < next->LayoutY || (ey == next->LayoutY && ex < next->LayoutX)))
            next = e;
    }
    return next;
}

int OmakeUI::FirstColumn(int row) const {
    auto it = minimumXDic.find(row);
    // A row without entries answers 0, as LastColumn does, so the clamp in InputLayout always gets
    // an ordered range.
    return it != minimumXDic.end() ? it->second : 0;
}

int OmakeUI::LastColumn(int row) const {
    auto it = maximumXDic.find(row);
    return it != maximumXDic.end() ? it->second : 0;
}

ElementOmake* OmakeUI::ElementAt(GridPos pos) const {
    auto it = layoutDic.find(pos);
    return it != layoutDic.end() ? it->second : nullptr;
}

void OmakeUI::SetControl(EnumOmakeUIControl c) {
    // Markers and selection are cleared before the new control is set, so if the cursor's place
    // holds no entry, nothing stays highlighted.
    DeselectAll();
    nowControl = c;
    if (c == EnumOmakeUIControl::Layouts) {
        SelectLayoutElement(ElementAt(nowLayoutPos), true);
        return;
    }
    // No entry is under the cursor while the title button has it; going back up therefore needs a
    // fresh position.
    nowLayoutPos = {-1, -1};
    if (BtnTitle != nullptr) {
        OmakeManager::SelectObject(&BtnTitle->GetGameObject());
    }
}

void OmakeUI::SelectLayoutElement(ElementOmake* e, bool forceScroll) {
    if (e == nullptr) return;
    nowLayoutPos = {e->LayoutX, e->LayoutY};
    OmakeManager::SelectObject(&e->GetGameObject());
    // Clears the marker of every entry first, so just one is lit; ElementOmake reads that marker
    // to tell a first click from an opening one.
    for (ElementOmake* other : ElementList) {
        if (other != nullptr && other->Selected != nullptr) other->Selected->SetActive(false);
    }
    if (e->Selected != nullptr) e->Selected->SetActive(true);
    if (!forceScroll || ScrollRect == nullptr || ContentPanel == nullptr || e->Rect == nullptr) return;
    // Pending layout is applied now, because the positions read below would otherwise be out of
    // date.
    Engine::Canvas::ForceUpdateCanvases(GetContext());
    const Engine::Transform& view = ScrollRect->GetTransform();
    const Engine::Vector3 pc = view.InverseTransformPoint(ContentPanel->GetTransform().Position());
    const Engine::Vector3 pe = view.InverseTransformPoint(e->Rect->GetTransform().Position());
    const float h = e->Rect->SizeDelta().y;
    // Both points are in the view's space and move together when scrolling, so their difference
    // does not depend on the current scroll. With pc.y 50, pe.y -250 and h 100 the new y is 200; x
    // is kept.
    ContentPanel->SetAnchoredPosition({ContentPanel->AnchoredPosition().x, pc.y - pe.y - h});
}

void OmakeUI::DeselectAll() {
    for (ElementOmake* e : ElementList) {
        if (e != nullptr && e->Selected != nullptr) e->Selected->SetActive(false);
    }
    OmakeManager::SelectObject(nullptr);
}

void OmakeUI::ClosePopup() { SetControl(EnumOmakeUIControl::Layouts); }

void OmakeUI::InputAction(int input) {
    OmakeManager* m = OmakeManager::Instance();
    if (m == nullptr) return;
    using State = OmakeManager::EnumOmakeUIState;
    switch (m->NowState) {
        case State::Layout: InputLayout(input); break;
        case State::Illust: InputIllust(input); break;
        case State::Animation: InputAnimation(input); break;
        case State::Intro: InputIntro(input); break;
        case State::PlayIntro: InputPlayIntro(input); break;
        case State::PlayGameOver: InputPlayGameOver(input); break;
    }
}

void OmakeUI::GoTo(GridPos pos) {
    // The position must be stored before SetControl, which looks up the entry to select from it.
    nowLayoutPos = pos;
    SetControl(EnumOmakeUIControl::Layouts);
}

void OmakeUI::InputLayout(int input) {
    // Copies, so x and y keep the old position while GoTo changes the member.
    const auto [x, y] = nowLayoutPos;
    if (nowControl == EnumOmakeUIControl::BtnTitle) {
        // Up from the title button enters the grid at the last column of the bottom row; other
        // codes are ignored here.
        if (input == kKeypadUp) GoTo({LastColumn(maximumY), maximumY});
        return;
    }
    switch (input) {
        // Clamped to the row, so a step past either end stays put and does not wrap into another
        // row.
        case kKeypadLeft: GoTo({std::clamp(x - 1, FirstColumn(y), LastColumn(y)), y}); break;
        case kKeypadRight: GoTo({std::clamp(x + 1, FirstColumn(y), LastColumn(y)), y}); break;
        case kKeypadDown:
            if (y >= maximumY) {
                SetControl(EnumOmakeUIControl::BtnTitle);
            } else {
                // A shorter row pulls the cursor in: from column 3 into a row ending at column 1
                // it lands on column 1.
                GoTo({std::min(x, LastColumn(y + 1)), y + 1});
            }
            break;
        case kKeypadUp:
            if (y <= minimumY) {
                // Up in the top row does not leave the grid; it jumps to that row's first column.
                GoTo({FirstColumn(minimumY), minimumY});
            } else {
                GoTo({std::min(x, LastColumn(y - 1)), y - 1});
            }
            break;
        case kKeypadBack: SetControl(EnumOmakeUIControl::BtnTitle); break;
        default: break;
    }
}

void OmakeUI::InputIllust(int input) {
    if (PopupCg != nullptr) PopupCg->Input(input);
}

void OmakeUI::InputAnimation(int input) {
    if (input == kKeypadBack && PopupHCutScene != nullptr) PopupHCutScene->OnClickReturn();
}

void OmakeUI::OnClickTitle() {
    OmakeManager* m = OmakeManager::Instance();
    // CanInput is false until the slide-in has ended, so an early click on the title button does
    // nothing.
    if (m == nullptr || !m->CanInput) return;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShot(ToString(EnumUISound::SoundCommonButtonClick));
        audio->BGMStop();
    }
    LoadingManager::LoadScene(kTitleScene);
}

void OmakeUI::BindListeners() {
    // To be called once BtnTitle is set; without the button nothing is connected.
    if (BtnTitle != nullptr) BtnTitle->OnClick.AddListener(*this, [this] { OnClickTitle(); });
}

}  // namespace Tovarin::Nestfall
