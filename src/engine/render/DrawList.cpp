/*
 * Builds the draw list for one frame. A single walk over the scene collects cameras, world
 * drawables and overlay drawables with their sort keys; after sorting, the drawables write
 * themselves into one pass per camera that sees something, and overlays into a final pass of their
 * own. World entries are sorted once and replayed for each camera that draws the world, so the
 * order is the same in all those passes. The gathered lists hold plain pointers to scene
 * components and are refilled on each call.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// The nearest active and enabled sorting group on the object or an ancestor.
const SortingGroupSource* FindSortingGroup(const GameObject& object) {
    // Starts at the object itself, so its own group wins over a parent's. A group that is disabled
    // or inactive is passed over and the search goes on upwards.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            const auto* group = dynamic_cast<const SortingGroupSource*>(c.get());
            if (group != nullptr && c->IsActiveAndEnabled()) return group;
        }
    }
    return nullptr;
}

template <typename Entry>
bool DrawsBefore(const Entry& a, const Entry& b) {
    // The outer pair places a whole group or a lone drawable; the inner order matters only when
    // that pair is equal. std::sort is not stable, so the creation sequence comes last to settle
    // ties the same way in each frame.
    if (a.OuterOrder != b.OuterOrder) return a.OuterOrder < b.OuterOrder;
    if (a.OuterSequence != b.OuterSequence) return a.OuterSequence < b.OuterSequence;
    if (a.InnerOrder != b.InnerOrder) return a.InnerOrder < b.InnerOrder;
    return a.Sequence < b.Sequence;
}

}  // namespace

void BuildDrawList(Context& context, Vector2 screenPixels, DrawList& list) {
    list.Reset(screenPixels);
    list.SetScene(context.ActiveSceneBuildIndex());
    // Cleared before the size check, so an early return leaves no entries from the previous call.
    list.world_.clear();
    list.overlays_.clear();
    list.cameras_.clear();
    if (!std::isfinite(screenPixels.x) || !std::isfinite(screenPixels.y) || screenPixels.x < 1.0f ||
        screenPixels.y < 1.0f) {
        return;  // minimised: nothing to draw into
    }

    // One walk over the objects (creation order) gathers cameras and drawables.
    for (const auto& obj : context.Objects()) {
        if (!obj->ActiveInHierarchy()) continue;
        for (const auto& c : obj->Components()) {
            if (!c->Enabled()) continue;
            if (const auto* r = dynamic_cast<const Renderable*>(c.get())) {
                DrawList::SortEntry e;
                e.Renderable = r;
                e.Sequence = r->CreationSequence();
                if (r->Space() == RenderSpace::ScreenOverlay) {
                    // Overlays ignore sorting groups: their own order decides, then creation
                    // order.
                    e.OuterOrder = r->SortingOrder();
                    e.OuterSequence = e.Sequence;
                    list.overlays_.push_back(e);
                    continue;
                }
                if (const SortingGroupSource* g = FindSortingGroup(*obj)) {
                    // Members of a group share both outer keys, which keeps them together. With a
                    // group of order 2 and sequence 7, members of inner order 0 and 50 both draw
                    // before a lone drawable of order 2 and sequence 9.
                    e.OuterOrder = g->SortingGroupOrder();
                    e.OuterSequence = g->SortingSequence();
                    e.InnerOrder = r->SortingOrder();
                } else {
                    // Without a group the drawable's own order goes in the outer key, so it
                    // competes with whole groups rather than with their members.
                    e.OuterOrder = r->SortingOrder();
                    e.OuterSequence = e.Sequence;
                }
                list.world_.push_back(e);
            } else if (const auto* cam = dynamic_cast<const Camera*>(c.get())) {
                list.cameras_.push_back(cam);
            }
        }
    }
    std::sort(list.world_.begin(), list.world_.end(), DrawsBefore<DrawList::SortEntry>);
    std::sort(list.overlays_.begin(), list.overlays_.end(), DrawsBefore<DrawList::SortEntry>);
    // Insertion sort: stable (equal depths keep creation order), no allocation,
    // and there are only ever a few cameras.
    auto& cams = list.cameras_;
    for (std::size_t i = 1; i < cams.size(); ++i) {
        // The strict `<` is what keeps equal depths in place: for depths 1, 0, 0 the first 0 moves
        // to the front and the second stops behind it.
        for (std::size_t j = i; j > 0 && cams[j]->Depth() < cams[j - 1]->Depth(); --j) {
            std::swap(cams[j], cams[j - 1]);
        }
    }

    for (const Camera* cam : list.cameras_) {
        CameraView view;
        // A camera that sees nothing adds no pass, so it clears nothing either.
        if (!cam->ComputeView(screenPixels, view)) continue;
        DrawPass& pass = list.AddPass();
        pass.Viewport = view.Viewport;
        pass.Clear = cam->ClearMode() == CameraClear::SolidColor;
        pass.ClearColor = cam->ClearColor();
        pass.Camera = cam;
        // Comes after the pass is set up, so a camera that draws no world objects still has its
        // pass and its clear setting.
        if (!cam->DrawsWorld()) continue;
        for (const auto& e : list.world_)
            e.Renderable->DrawWorld(view, pass);
    }
    // Added after the camera passes and covering the whole screen, whatever the cameras' viewports
    // are. It does not depend on a camera, so overlays are drawn even when no camera sees
    // anything.
    if (!list.overlays_.empty()) {
        DrawPass& pass = list.AddPass();
        pass.Viewport = {0.0f, 0.0f, screenPixels.x, screenPixels.y};
        for (const auto& e : list.overlays_)
            e.Renderable->DrawOverlay(screenPixels, pass);
    }
}

}  // namespace Engine
