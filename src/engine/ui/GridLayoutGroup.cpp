/*
 * Lays the active children that have a RectTransform into equal cells, row by row from the top
 * left. It does so on enabling, then a per-frame routine repeats it when the ordered set of those
 * children differs from the last one laid out. That check does not notice changed cell size,
 * spacing, padding or width; these need a ForceRebuild call.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

bool TakesPart(const Transform* child) {
    const GameObject& o = child->GetGameObject();
    return o.ActiveSelf() && o.GetComponent<RectTransform>() != nullptr;
}

}  // namespace

int GridLayoutGroup::ActiveChildCount() const {
    int n = 0;
    for (const Transform* child : GetTransform().Children()) {
        if (TakesPart(child)) ++n;
    }
    return n;
}

int GridLayoutGroup::ColumnCount() const {
    if (Columns > 0) return Columns;
    const float width = RectTransform::Of(GetGameObject()).Size().x - Padding.Left - Padding.Right;
    const float step = CellSize.x + Spacing.x;
    if (step <= 0.0f) return 1;
    // One spacing is added because the last column needs none: width 320, cells 100 and spacing 10
    // give 330 / 110 = 3. The small term keeps rounding error from losing a column.
    return std::max(1, static_cast<int>(std::floor((width + Spacing.x) / step + 1e-4f)));
}

int GridLayoutGroup::RowCount() const {
    const int n = ActiveChildCount();
    const int columns = ColumnCount();
    // Rounds up: 7 children in 3 columns need 3 rows, and none need 0.
    return (n + columns - 1) / columns;
}

void GridLayoutGroup::ForceRebuild() {
    RectTransform& self = RectTransform::Of(GetGameObject());
    const int columns = ColumnCount();
    if (FitHeight) {
        const int rows = RowCount();
        const float height = Padding.Top + Padding.Bottom + static_cast<float>(rows) * CellSize.y +
                             static_cast<float>(std::max(0, rows - 1)) * Spacing.y;
        self.SetSize({self.Size().x, height});
    }
    laidOut_.clear();
    int index = 0;
    for (const Transform* child : GetTransform().Children()) {
        if (!TakesPart(child)) continue;
        laidOut_.push_back(child);
        RectTransform& rect = *child->GetGameObject().GetComponent<RectTransform>();
        const int column = index % columns;
        const int row = index / columns;
        ++index;
        const Vector2 pivot = rect.Pivot();
        // With both anchors on the parent's top-left corner, the size delta is the full cell size.
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetSizeDelta(CellSize);
        rect.SetAnchoredPosition(
            {Padding.Left + static_cast<float>(column) * (CellSize.x + Spacing.x) + pivot.x * CellSize.x,
             -(Padding.Top + static_cast<float>(row) * (CellSize.y + Spacing.y) +
               (1.0f - pivot.y) * CellSize.y)});
    }
}

bool GridLayoutGroup::ChildrenChanged() const {
    std::size_t i = 0;
    for (const Transform* child : GetTransform().Children()) {
        if (!TakesPart(child)) continue;
        // Compares in order, so swapped siblings count as a change too.
        if (i >= laidOut_.size() || laidOut_[i] != child) return true;
        ++i;
    }
    return i != laidOut_.size();
}

Routine GridLayoutGroup::WatchChildren() {
    for (;;) {
        co_await NextFrame{};
        if (ChildrenChanged()) ForceRebuild();
    }
}

void GridLayoutGroup::OnEnable() {
    ForceRebuild();
    watch_ = StartRoutine(WatchChildren());
}

void GridLayoutGroup::OnDisable() { StopRoutine(watch_); }

}  // namespace Engine
