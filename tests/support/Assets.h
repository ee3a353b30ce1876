#pragma once
// The folder of the game's built assets: NF_ASSET_DIR when set, else the build's.
#include <cstdlib>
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

}  // namespace TestSupport
