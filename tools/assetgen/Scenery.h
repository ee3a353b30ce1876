#pragma once
// Landscape pictures: the title background, the first gallery illustration of
// each outfit, and the scenery pieces they are painted from.
#include <initializer_list>

#include "Canvas.h"
#include "Heroine.h"

namespace Tovarin::Nestfall::AssetGen {

constexpr int kGalleryPictures = 4;

/// 1920 x 1080: a sunny meadow with a big nest, room at the top for the logo.
Canvas TitleBackground();
/// 1280 x 720 illustration `index` (0..kGalleryPictures-1), one per outfit.
Canvas GalleryPicture(int index);

/// `src` scaled to fill `w` x `h`.
Canvas Scaled(const Canvas& src, int w, int h);

// Scenery pieces, in picture pixels.
void Sky(const Pen& pen, float w, float h, Color top, Color bottom);
void Cloud(const Pen& pen, Vec2 at, float size);
void Hill(const Pen& pen, Vec2 centre, float rx, float ry, Color a, Color b);
void Flowers(const Pen& pen, const Box& area, int count, unsigned seed);
void Sun(const Pen& pen, Vec2 at, float r);
/// A straw nest holding eggs of `kinds`, left to right.
void NestWithEggs(const Pen& pen, Vec2 at, float scale, std::initializer_list<int> kinds);
void Stars(const Pen& pen, float w, float h, unsigned seed);
/// The heroine with her feet at `feet`, `scale` times the figure units, on a soft shadow.
void Figure(const Pen& pen, int outfit, const HeroinePose& pose, Vec2 feet, float scale);

}  // namespace Tovarin::Nestfall::AssetGen
