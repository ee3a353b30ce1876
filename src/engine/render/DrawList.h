#pragma once
// Builds the draw list (engine/platform/DrawList.h) from the scene.
#include "engine/base/Math.h"
#include "engine/platform/DrawList.h"

namespace Engine {

class Context;

/// Builds this frame's list for a screen of `screenPixels`: one pass per enabled
/// camera by depth (ties in creation order), each with the world drawables it sees
/// in sorting order; then the overlay pass. A screen with a side below 1 pixel
/// (a minimised window) gives an empty list. Reads the scene, never changes it.
void BuildDrawList(Context& context, Vector2 screenPixels, DrawList& list);

}  // namespace Engine
