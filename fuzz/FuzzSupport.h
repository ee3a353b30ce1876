#pragma once
// What the fuzz targets share: the entry point libFuzzer calls, a quiet log, and a
// scratch folder for readers that take a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace FuzzSupport {

/// The bytes as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Silences the console once: a target logs an error for nearly every input.
void QuietLog();

/// A folder of this process, made on first use and removed at exit.
const std::string& ScratchFolder();

/// Writes the bytes to `name` in the scratch folder and returns its path.
std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

/// The source tree's asset folder (data files, bindings, animations).
std::string SourceAssets();

}  // namespace FuzzSupport
