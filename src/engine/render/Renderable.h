#pragma once
// The base of every component that draws, and the hook for sorting groups.
//
// Two kinds of drawables:
//  - World drawables (sprites) live in world units; every camera projects them
//    through its CameraView and they add commands to that camera's pass.
//  - Screen overlays (the UI canvas) draw after every camera, in one pass over the
//    whole screen, in screen pixels (origin top-left, y down).
// Within a pass drawables are ordered by (sorting group, sorting order, creation
// order); see SortingGroupSource. Only active and enabled drawables draw.
//
// A drawable only reads the scene while drawing, and the strings its commands point
// at must stay unchanged until the frame has been drawn.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

struct CameraView;
struct DrawPass;

enum class RenderSpace { World, ScreenOverlay };

class Renderable : public Component {
public:
    explicit Renderable(RenderSpace space = RenderSpace::World);

    RenderSpace Space() const { return space_; }

    /// Higher draws later (on top). Ties fall back to creation order.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Position among drawables in creation order.
    std::uint64_t CreationSequence() const { return sequence_; }

    /// World drawables: add this frame's commands for one camera; called once per
    /// camera pass.
    virtual void DrawWorld(const CameraView& /*view*/, DrawPass& /*pass*/) const {}
    /// Screen overlays: add commands in screen pixels; called once per frame.
    virtual void DrawOverlay(Vector2 /*screenPixels*/, DrawPass& /*pass*/) const {}

private:
    RenderSpace space_;
    int sortingOrder_ = 0;
    std::uint64_t sequence_;
};

/// Implemented by a component (next to Component in its bases) that draws its
/// object and every descendant as one unit: world drawables under the nearest
/// active and enabled one sort by the group's order first, stay together, and use
/// their own sorting order only inside the group.
class SortingGroupSource {
public:
    virtual ~SortingGroupSource() = default;
    /// Order of the whole group among the other drawables of the pass.
    virtual int SortingGroupOrder() const = 0;
    std::uint64_t SortingSequence() const { return sequence_; }

protected:
    SortingGroupSource();

private:
    std::uint64_t sequence_;
};

/// Process-wide creation counter shared by drawables and sorting groups.
std::uint64_t NextRenderSequence();

}  // namespace Engine
