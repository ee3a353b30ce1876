#pragma once
// Runs recipes, encodes their results as PNG, WAV or Ogg Vorbis, writes them under an output
// folder and describes them in manifest.json.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Asset.h"

namespace Tovarin::Nestfall::AssetGen {

struct GeneratorOptions {
    std::filesystem::path OutDir;
    std::string Only;      // make only paths starting with this; the manifest is then left alone
    int Threads = 0;       // 0 = one per hardware thread
    bool Verbose = false;  // one line per file with the time it took
    // Game pictures of many colours reduced to 256 (lossy, about half the bytes):
    // for the browser build, which must download everything first.
    bool PalettePictures = false;
};

/// One line of the manifest.
struct ManifestEntry {
    std::string Path;
    bool IsPicture = true;
    int Width = 0, Height = 0;  // pictures
    std::optional<NineSlice> Slice;
    int SampleRate = 0;  // sounds
    std::size_t Samples = 0;
    bool Loops = false;
};

/// Shrinks a picture to the size it is drawn at, by the generator's scale table.
void FitToScreen(const std::string& path, AssetContent& content);
/// With `palette` on, a game picture (under sprites/) of more than 256 colours
/// is reduced to 256 where that makes its file clearly smaller; anything else is
/// left alone.
void ReduceForPalette(const std::string& path, AssetContent& content, bool palette);
/// The encoded file of one made asset, in the format its path's extension names
/// (.png, .wav, .ogg). Throws std::runtime_error for content the extension cannot hold.
std::vector<std::uint8_t> Encode(const std::string& path, const AssetContent& content);
ManifestEntry Describe(const std::string& path, const AssetContent& content);
/// The manifest text; entries in the order given.
std::string ManifestJson(const std::vector<ManifestEntry>& entries);

/// Makes and writes the selected assets. Returns false (after writing what it
/// could) when a file could not be written or a recipe failed; `log` says which.
bool Generate(const Catalogue& catalogue, const GeneratorOptions& options, std::ostream& log);

}  // namespace Tovarin::Nestfall::AssetGen
