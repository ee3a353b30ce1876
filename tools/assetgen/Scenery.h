#pragma once
// Landscape pictures: the title background and the four gallery illustrations.
#include "Canvas.h"

namespace Tovarin::Nestfall::AssetGen {

constexpr int kGalleryPictures = 4;

/// 1920 x 1080: a sunny meadow with a big nest, room at the top for the logo.
Canvas TitleBackground();
/// 1280 x 720 illustration `index` (0..kGalleryPictures-1), one per outfit.
Canvas GalleryPicture(int index);

}  // namespace Tovarin::Nestfall::AssetGen
