/*
 * Gives the fuzz targets a silent console, input bytes as files on disk, and the asset path;
 * function-local statics do the set-up once, so later inputs in the same process reuse it.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace FuzzSupport {

namespace fs = std::filesystem;

void QuietLog() {
    static const bool done = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

const std::string& ScratchFolder() {
    // Never destroyed, so the clean-up at exit can still read it.
    static const std::string* folder = [] {
        // The process id keeps fuzzers running side by side out of each other's files.
        const fs::path dir = fs::temp_directory_path() / ("nf-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        auto* path = new std::string(dir.string());
        std::atexit([] {
            // With an error_code a failed removal does not throw; an exception leaving an exit
            // handler would call std::terminate.
            std::error_code ec;
            fs::remove_all(ScratchFolder(), ec);
        });
        return path;
    }();
    return *folder;
}

// A subfolder in the name must already exist, since opening the stream creates only the file.
std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = (fs::path(ScratchFolder()) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string SourceAssets() {
    // An empty NF_ASSET_DIR counts as unset.
    if (const char* env = std::getenv("NF_ASSET_DIR"); env != nullptr && *env != '\0') return env;
    return NF_SOURCE_ASSETS;
}

}  // namespace FuzzSupport
