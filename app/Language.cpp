/*
 * Turns language requests into an ordered list of codes and installs the first catalogue that
 * loads. ConfiguredLanguage fetches one request from settings.json, LanguageCandidates cleans and
 * orders the requests, and UseLanguage walks the list, looking for one .po file per code.
 * UseLanguage builds a file name from each code, so LanguageCandidates lets through just letters
 * and at most one underscore. The result lives in the engine's current catalogue, which
 * UseLanguage sets on each way out, English included.
 */
#include "Language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/base/Catalogue.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace Tovarin::Nestfall {
namespace {

namespace fs = std::filesystem;

// "de", "pt_BR", "de-AT", "de_AT.UTF-8", "sr@latin" to "de", "pt_BR", "de_AT",
// "de_AT", "sr"; empty for anything that is no language code.
std::string Normalise(std::string code) {
    // With neither a dot nor an at sign, find_first_of gives npos and substr keeps the whole
    // string.
    code = code.substr(0, code.find_first_of(".@"));
    std::replace(code.begin(), code.end(), '-', '_');
    const std::size_t bar = code.find('_');
    std::string language = code.substr(0, bar);
    std::string region = bar == std::string::npos ? "" : code.substr(bar + 1);
    const auto letters = [](const std::string& s, std::size_t from, std::size_t to) {
        return s.size() >= from && s.size() <= to &&
               std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
    };
    // "de_" fails because a bar must be followed by a region of two or three letters, and "a_b_c"
    // fails because isalpha refuses the second bar.
    if (!letters(language, 2, 3) || (bar != std::string::npos && !letters(region, 2, 3))) return {};
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::transform(region.begin(), region.end(), region.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return region.empty() ? language : language + "_" + region;
}

}  // namespace

std::vector<std::string> LanguageCandidates(const std::string& flag, const std::string& configured,
                                            const std::vector<std::string>& system) {
    std::vector<std::string> all;
    const auto add = [&all](const std::string& given) {
        const std::string code = Normalise(given);
        if (code.empty()) {
            if (!given.empty() && given != "C" && given != "POSIX")
                Engine::Log::Warning("\"{0}\" is not a language code; left out", given);
            return;
        }
        // "pt_BR" adds "pt_BR" and then "pt". For "de" both entries are "de", and the search drops
        // the second, so a code keeps its earliest, most wanted place.
        for (const std::string& c : {code, code.substr(0, code.find('_'))}) {
            if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
        }
    };
    add(flag);
    add(configured);
    for (const std::string& s : system)
        add(s);
    return all;
}

std::string ConfiguredLanguage(const std::string& configFolder) {
    if (configFolder.empty()) return {};
    const fs::path path = fs::path(configFolder) / "settings.json";
    std::error_code ec;
    // Only a file that is plainly not there is passed over in silence; a loop or a
    // folder that cannot be searched is read, so the reader names the fault.
    if (!fs::exists(path, ec) && !ec) return {};
    std::string error;
    const auto json = Engine::Json::ParseFile(path.string(), &error);
    if (!json || !json->IsObject()) {
        Engine::Log::Warning("Settings not read ({0}); the system's language is used",
                             json ? path.string() + ": not an object" : error);
        return {};
    }
    return json->GetString("language", "");
}

std::string UseLanguage(const std::vector<std::string>& candidates, const std::string& assetRoot) {
    for (const std::string& code : candidates) {
        // English ends the search, so a list of "en", "de" gives English even when de.po exists.
        if (code == "en") break;  // the texts as written
        const fs::path file = fs::path(assetRoot) / "locale" / (code + ".po");
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        Engine::Catalogue catalogue;
        std::string error;
        if (!catalogue.LoadPo(file.string(), &error)) {
            Engine::Log::Warning("Texts in {0} not read: {1}", code, error);
            // A damaged catalogue costs just this candidate; the next one is still tried.
            continue;
        }
        Engine::Log::Info("Language: {0} ({1} texts from {2})", code, catalogue.Size(), file.string());
        Engine::SetCatalogue(std::move(catalogue), code);
        return code;
    }
    Engine::Log::Info("Language: en");
    // The empty catalogue replaces whichever one was current before.
    Engine::SetCatalogue({}, "en");
    return "en";
}

}  // namespace Tovarin::Nestfall
