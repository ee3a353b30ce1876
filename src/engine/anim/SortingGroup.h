#pragma once
// Draws its object and every descendant as one unit in the draw order: the group's
// order places the whole subtree among the other drawables, and the sprites inside
// keep their own sorting orders among themselves. A cut scene on top of another is
// one group with a higher order, however its own sprites are numbered.
#include "engine/render/Renderable.h"
#include "engine/scene/Component.h"

namespace Engine {

class SortingGroup : public Component, public SortingGroupSource {
public:
    explicit SortingGroup(int order = 0) : order_(order) {}

    /// Higher draws later (on top). Equal orders draw in the groups' creation order.
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    int SortingGroupOrder() const override { return order_; }

private:
    int order_ = 0;
};

}  // namespace Engine
