#pragma once
// The language the player reads: --language, else "language" in the config
// folder's settings.json, else the system's languages in their order; the first
// with a catalogue among the game's data wins, English when none has one.
#include <string>
#include <vector>

namespace Tovarin::Nestfall {

/// The codes to try, most wanted first: a region's code ("pt_BR") before its
/// language's ("pt"). Codes that are not one (anything but letters and one "_"
/// with a region) are left out: a code names a file.
std::vector<std::string> LanguageCandidates(const std::string& flag, const std::string& configured,
                                            const std::vector<std::string>& system);

/// "language" of settings.json in the config folder; empty when there is none
/// (a damaged file is warned about).
std::string ConfiguredLanguage(const std::string& configFolder);

/// Loads the first candidate's catalogue from <assetRoot>/locale and makes it the
/// current one; English needs none. Returns the language used.
std::string UseLanguage(const std::vector<std::string>& candidates, const std::string& assetRoot);

}  // namespace Tovarin::Nestfall
