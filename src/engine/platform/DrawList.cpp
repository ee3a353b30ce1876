/*
 * Rebuilds the frame's passes into storage kept from earlier frames; only the first passCount_
 * entries are live.
 */
#include "engine/platform/DrawList.h"

namespace Engine {

std::size_t DrawList::CommandCount() const {
    std::size_t n = 0;
    for (const DrawPass& p : Passes())
        n += p.Commands.size();
    return n;
}

void DrawList::Reset(Vector2 screenSize) {
    screenSize_ = screenSize;
    passCount_ = 0;
}

// The reference holds until the next AddPass, which may grow the vector and move every pass.
DrawPass& DrawList::AddPass() {
    if (passCount_ == passes_.size()) passes_.emplace_back();
    DrawPass& pass = passes_[passCount_++];
    pass.Viewport = {};
    pass.Clear = false;
    pass.ClearColor = Color::Black();
    pass.Camera = nullptr;
    pass.Commands.clear();
    return pass;
}

}  // namespace Engine
