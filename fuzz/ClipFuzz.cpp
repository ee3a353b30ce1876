// The WAV and Ogg header reader on any file: facts that make sense, or a reason.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/ClipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzSupport::WriteScratch("fuzz.sound", data, size);
    Engine::ClipFileInfo info;
    std::string error;
    if (Engine::ReadClipFileInfo(path, info, &error)) {
        if (!std::isfinite(info.LengthSeconds) || info.LengthSeconds < 0.0f) std::abort();
        if (info.SampleRate <= 0 || info.Channels <= 0) std::abort();
    } else if (error.empty()) {
        std::abort();  // refused without a reason
    }
    return 0;
}
