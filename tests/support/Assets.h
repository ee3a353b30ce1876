#pragma once
// The folder of the game's built assets: NF_ASSET_DIR when set, else the build's.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

inline std::string AssetDir() {
    if (const char* env = std::getenv("NF_ASSET_DIR"); env != nullptr && *env != '\0') return env;
#ifdef NF_ASSET_DIR_DEFAULT
    return NF_ASSET_DIR_DEFAULT;
#else
    return "assets";
#endif
}

/// A copy of the asset folder at `root` with the file `relative` holding `text`
/// (links would be refused: an asset path may not leave its folder).
inline void CopyAssetsReplacing(const std::filesystem::path& root, const std::string& relative,
                                const std::string& text) {
    std::filesystem::copy(AssetDir(), root, std::filesystem::copy_options::recursive);
    std::ofstream(root / relative, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace TestSupport
