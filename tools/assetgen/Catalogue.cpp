/*
 * Runs each listed Add function on one list, then sorts it by path, so the call order does not
 * decide where distinct paths end up.
 */
#include <algorithm>

#include "Asset.h"

namespace Tovarin::Nestfall::AssetGen {

Catalogue FullCatalogue() {
    Catalogue all;
    for (auto add :
         {AddEggs, AddField, AddDropper, AddHeroine, AddInterface, AddStamps, AddEffects, AddCutScenes,
          AddTitleArt, AddGallery, AddSoundEffects, AddVoices, AddMusic, AddTitle, AddIcons})
        add(all);
    std::sort(all.begin(), all.end(), [](const Asset& a, const Asset& b) { return a.Path < b.Path; });
    return all;
}

}  // namespace Tovarin::Nestfall::AssetGen
