#pragma once
// Walks a canvas's tree in draw order, carrying what groups and masks hand down.
// Shared by drawing (Canvas.cpp) and pointer hits (EventSystem.cpp).
#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UiTree {

struct WalkState {
    float Alpha = 1.0f;
    bool BlocksRaycasts = true;
    bool Clipped = false;
    Rect Clip{};  // canvas units
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// Calls visit(graphic, state) for every enabled graphic under `object` (which
/// must be active in the hierarchy), parents before children, siblings in order.
template <typename F>
void Walk(const GameObject& object, WalkState state, F& visit) {
    // Kind tags instead of casts: this runs for every UI object, every frame.
    bool graphics = false;
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        const unsigned char kind = c->KindTag();
        if (kind == UiKind::kGraphic) {
            graphics = true;
        } else if (kind == UiKind::kCanvasGroup) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            state.Alpha *= group->Alpha();
            state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
        } else if (kind == UiKind::kRectMask) {
            const auto* rect = object.GetComponent<RectTransform>();
            if (rect == nullptr) continue;  // a mask without a rectangle clips nothing
            const Rect r = rect->CanvasRect();
            state.Clip = state.Clipped ? Intersect(state.Clip, r) : r;
            state.Clipped = true;
        }
    }
    if (graphics) {
        for (const auto& c : object.Components()) {
            if (c->Enabled() && c->KindTag() == UiKind::kGraphic)
                visit(static_cast<const Graphic&>(*c), state);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& o = child->GetGameObject();
        if (o.ActiveSelf()) Walk(o, state, visit);
    }
}

}  // namespace Engine::UiTree
