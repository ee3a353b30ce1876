#pragma once
// The eleven merge cut scenes: short comic panels of the heroine celebrating the
// new egg of each kind.
#include "Canvas.h"

namespace Tovarin::Nestfall::AssetGen {

constexpr int kCutSceneFrames = 5;
constexpr int kCutSceneWidth = 640;
constexpr int kCutSceneHeight = 480;

/// Frame `frame` (0..kCutSceneFrames-1) of kind `kind`'s scene, filling a canvas of
/// kCutSceneWidth x kCutSceneHeight.
Canvas CutSceneFrame(int kind, int frame);

}  // namespace Tovarin::Nestfall::AssetGen
