#pragma once
// The side file written beside each picture: where it shows and where it is
// wholly opaque, so the game need not work that out when it loads the picture.
#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

namespace Tovarin::Nestfall::AssetGen {

/// The text of `<picture>.opacity` for a picture encoded as `file`.
std::string OpacitySideFile(const Image& image, const std::vector<std::uint8_t>& file);

}  // namespace Tovarin::Nestfall::AssetGen
