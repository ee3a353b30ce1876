#pragma once
// Lays out the active children of its object in a grid of equal cells, left to
// right, then top to bottom, from the upper-left corner of its rectangle. Each
// child is anchored to that corner, sized to the cell, and placed by its pivot.
//
// The grid is laid out when it is enabled, on ForceRebuild (or
// Canvas::ForceUpdateCanvases), and after the frame's updates when its list of
// active children has changed.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class Transform;

struct UiPadding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

class GridLayoutGroup : public Component {
public:
    Vector2 CellSize{100.0f, 100.0f};
    /// Gap between columns (x) and rows (y), canvas units.
    Vector2 Spacing{0.0f, 0.0f};
    UiPadding Padding;
    /// Cells per row; 0 fits as many as the width holds (at least one).
    int Columns = 0;
    /// Also sets this rectangle's height to hold every row (for a scroll view's
    /// content). It grows about its pivot: a pivot at the top keeps the top edge.
    bool FitHeight = false;

    /// Lays the children out now.
    void ForceRebuild();
    int ColumnCount() const;
    int RowCount() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine WatchChildren();
    bool ChildrenChanged() const;
    int ActiveChildCount() const;

    std::vector<const Transform*> laidOut_;
    RoutineHandle watch_;
};

}  // namespace Engine
