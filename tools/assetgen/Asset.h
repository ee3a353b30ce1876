#pragma once
// What the generator makes: named pictures and sounds, each made on demand by a
// recipe so a run can make only some of them, in any order, on any thread.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Image.h"

namespace Tovarin::Nestfall::AssetGen {

/// Border widths in pixels that stay unscaled when a picture is stretched.
struct NineSlice {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct Picture {
    Image Pixels;
    std::optional<NineSlice> Slice;
    /// Texture pixels per design pixel, below 1 for a picture made smaller than it
    /// was drawn (the PNG says so, and the game draws it at its design size).
    float Scale = 1.0f;
};

struct Sound {
    int SampleRate = 44100;
    std::vector<float> Samples;  // mono, -1..1
    bool Loops = false;          // made to loop seamlessly
};

using AssetContent = std::variant<Picture, Sound>;

struct Asset {
    std::string Path;  // relative to the output folder, '/' separated
    std::function<AssetContent()> Make;
    int Weight = 1;  // rough cost, so the slowest recipes start first on a parallel run
};

using Catalogue = std::vector<Asset>;

/// Every asset the game uses, sorted by path.
Catalogue FullCatalogue();

// One function per family, each adding its recipes.
void AddEggs(Catalogue& out);
void AddField(Catalogue& out);
void AddDropper(Catalogue& out);
void AddHeroine(Catalogue& out);
void AddInterface(Catalogue& out);
void AddStamps(Catalogue& out);
void AddEffects(Catalogue& out);
void AddCutScenes(Catalogue& out);
void AddTitleArt(Catalogue& out);
void AddGallery(Catalogue& out);
void AddSoundEffects(Catalogue& out);
void AddVoices(Catalogue& out);
void AddMusic(Catalogue& out);
void AddTitle(Catalogue& out);
void AddIcons(Catalogue& out);

}  // namespace Tovarin::Nestfall::AssetGen
