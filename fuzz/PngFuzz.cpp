// The PNG header reader on any file: a size within the limits, or a reason.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/render/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzSupport::WriteScratch("fuzz.png", data, size);
    std::string error;
    const auto pixels = Engine::ReadPngSize(path, &error);
    if (pixels && (pixels->width <= 0 || pixels->height <= 0)) std::abort();
    if (!pixels && error.empty()) std::abort();  // refused without a reason
    return 0;
}
