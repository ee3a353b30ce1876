#pragma once
// Colour reduction for builds that must ship little data (the browser build): a
// picture of many colours becomes one of at most 256, which PNG stores as a
// palette, a half to a third of the size. Lossy, so off for the desktop build.
#include "Image.h"

namespace Tovarin::Nestfall::AssetGen {

/// The picture with at most `colours` (2 to 256) distinct RGBA values: median cut
/// for the palette, then Floyd-Steinberg error diffusion. Clear pixels stay clear
/// and opaque ones opaque, so outlines and hit shapes are unchanged; only colour
/// and partial alpha move (each of the three kinds the picture has keeps at least
/// one entry). A picture that already fits is returned as it is.
Image ReduceColours(const Image& image, int colours = 256);

}  // namespace Tovarin::Nestfall::AssetGen
