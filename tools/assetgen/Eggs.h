#pragma once
// The eleven egg kinds: colour, pattern and face of each, drawable at any size so
// the egg sprites, icons, cut scenes and gallery all show the same eggs.
#include "Canvas.h"

namespace Tovarin::Nestfall::AssetGen {

constexpr int kEggKinds = 11;

struct EggLook {
    Color Base, Light, Deep, Pattern, Accent;
};

const EggLook& LookOf(int kind);

enum class EggMood { Happy, Surprised, Sad };

/// Draws egg `kind` filling the circle of `radius` around `centre` (pen units):
/// outline, shading, pattern and face.
void DrawEgg(const Pen& pen, int kind, Vec2 centre, float radius, EggMood mood = EggMood::Happy);

}  // namespace Tovarin::Nestfall::AssetGen
