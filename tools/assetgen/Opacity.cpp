#include "Opacity.h"

#include "engine/base/PictureOpacity.h"

namespace Tovarin::Nestfall::AssetGen {

std::string OpacitySideFile(const Image& image, const std::vector<std::uint8_t>& file) {
    // RGBA bytes: alpha is the fourth of each texel. PNG keeps it exactly, so this is
    // what the game would find in the decoded picture.
    const Engine::PictureOpacity opacity =
        Engine::AnalyseOpacity(image.Rgba.data() + 3, image.Width, image.Height, 4, image.Width * 4);
    return Engine::OpacityFileText(opacity, file.size(), Engine::FileFingerprint(file.data(), file.size()));
}

}  // namespace Tovarin::Nestfall::AssetGen
