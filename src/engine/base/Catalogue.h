#pragma once
// Message catalogues: the texts a player reads, in the player's language. The key
// of an entry is the English text itself, so a text with no entry (a number, a
// name, a line added since the catalogue was written) shows as it is.
//
// Catalogues are gettext .po files, read as they are: translators' tools open and
// check them, and nothing has to be compiled at build time.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class Catalogue {
public:
    /// Reads a .po file: msgid and msgstr with their "..." continuation lines and
    /// C escapes. Entries with an empty msgstr, or marked fuzzy, are left out (they
    /// show in English); the header (msgid "") is not an entry. Plural forms are not
    /// used by the game and are refused. False, with "path: line N: what" in
    /// `error`, for a file that cannot be read or does not parse.
    bool LoadPo(const std::string& path, std::string* error = nullptr);
    bool ParsePo(std::string_view text, std::string* error = nullptr);

    /// The translation, or nullptr when there is none.
    const std::string* Find(std::string_view english) const;
    std::size_t Size() const { return entries_.size(); }
    /// Every entry, English first, in the file's order.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return ordered_; }

private:
    std::unordered_map<std::string, std::string> entries_;
    std::vector<std::pair<std::string, std::string>> ordered_;
};

/// The catalogue texts are shown from; empty (English) until one is set.
void SetCatalogue(Catalogue catalogue, std::string language);
/// The language code of that catalogue ("en" when none is set).
const std::string& CurrentLanguage();
/// The text in the current language (as given when it has no entry).
std::string Translate(std::string_view english);

}  // namespace Engine
