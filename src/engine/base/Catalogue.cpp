/*
 * Parses gettext .po text into pairs of English and translation, and looks texts up in the one
 * catalogue in use. The parser goes line by line, gathering a msgid and its msgstr until a blank
 * line, a comment, the next msgid or the end closes the entry. A kept pair goes both into a hash
 * map for lookup and into a vector that holds the file's order. The current catalogue is shared by
 * the whole program without a lock, so replacing it must not overlap with lookups on another
 * thread.
 */
#include "engine/base/Catalogue.h"

#include <fstream>
#include <sstream>

namespace Engine {
namespace {

struct CurrentCatalogue {
    Catalogue Texts;
    std::string Language = "en";
};

CurrentCatalogue& Current() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static CurrentCatalogue current;
    return current;
}

// One "..." of a .po line, with its escapes undone; false when it is not one.
bool Unquote(std::string_view text, std::string& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // The size test matters for a lone quote, which is front and back at once.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    text = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') return false;  // a quote inside must be escaped
        if (c == '\\') {
            // In "abc\" the closing quote is already cut off, so the backslash has nothing left to
            // escape and the line is refused.
            if (++i >= text.size()) return false;
            switch (text[i]) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case '"': c = '"'; break;
                case '\\': c = '\\'; break;
                default: return false;
            }
        }
        // Appending, not assigning, is what joins continuation lines to the text before them.
        out += c;
    }
    return true;
}

}  // namespace

bool Catalogue::LoadPo(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    // Parsing clears the old entries first, so a damaged file leaves the catalogue empty, while
    // one that cannot be opened leaves it as it was.
    if (ParsePo(text.str(), &why)) return true;
    if (error != nullptr) *error = path + ": " + why;
    return false;
}

bool Catalogue::ParsePo(std::string_view text, std::string* error) {
    entries_.clear();
    ordered_.clear();
    enum class Part { None, Id, Str };
    Part part = Part::None;
    std::string id;
    std::string str;
    bool fuzzy = false;
    bool haveId = false;
    bool haveStr = false;
    int lineNo = 0;
    const auto fail = [&](const std::string& what) {
        if (error != nullptr) *error = "line " + std::to_string(lineNo) + ": " + what;
        entries_.clear();
        ordered_.clear();
        return false;
    };
    const auto finish = [&]() {
        // The empty id drops the header, and of two entries with the same id the first one wins.
        if (haveId && haveStr && !id.empty() && !str.empty() && !fuzzy && !entries_.contains(id)) {
            entries_.emplace(id, str);
            ordered_.emplace_back(id, str);
        }
        id.clear();
        str.clear();
        haveId = haveStr = fuzzy = false;
        part = Part::None;
    };
    std::size_t at = 0;
    if (text.starts_with("\xEF\xBB\xBF")) at = 3;  // a byte order mark
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            // A blank line between a msgid and its msgstr does not end the entry.
            if (haveStr) finish();
            if (end == text.size()) break;
            continue;
        }
        if (line.starts_with("#")) {
            // The entry before must be closed first: finish() resets the fuzzy flag, which would
            // otherwise be lost for the entry this comment introduces.
            if (haveStr) finish();
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) fuzzy = true;
            continue;
        }
        if (line.starts_with("msgid_plural") || line.starts_with("msgstr[")) {
            return fail("plural forms are not used by the game");
        }
        if (line.starts_with("msgctxt")) return fail("contexts are not used by the game");
        if (line.starts_with("msgid ")) {
            if (haveStr) finish();
            if (haveId) return fail("a msgid without its msgstr");
            haveId = true;
            part = Part::Id;
            if (!Unquote(line.substr(6), id)) return fail("a msgid that is not one quoted text");
        } else if (line.starts_with("msgstr ")) {
            if (!haveId || haveStr) return fail("a msgstr without its msgid");
            haveStr = true;
            part = Part::Str;
            if (!Unquote(line.substr(7), str)) return fail("a msgstr that is not one quoted text");
        } else if (line.starts_with("\"")) {
            // A long text often starts as msgid "" with its words on the next lines; they go to
            // the id until a msgstr is seen.
            std::string& into = part == Part::Id ? id : str;
            if (part == Part::None || !Unquote(line, into)) return fail("a quoted line that follows nothing");
        } else {
            return fail("not a line of a .po file: " + std::string(line.substr(0, 40)));
        }
        if (end == text.size()) break;
    }
    if (haveId && !haveStr) return fail("a msgid without its msgstr at the end");
    // The last entry may have no blank line after it.
    finish();
    return true;
}

const std::string* Catalogue::Find(std::string_view english) const {
    // The map's keys are strings, so the view is copied for the lookup. The pointer returned holds
    // until the catalogue is parsed again or destroyed.
    const auto it = entries_.find(std::string(english));
    return it == entries_.end() ? nullptr : &it->second;
}

void SetCatalogue(Catalogue catalogue, std::string language) {
    Current().Texts = std::move(catalogue);
    Current().Language = language.empty() ? "en" : std::move(language);
}

const std::string& CurrentLanguage() { return Current().Language; }

std::string Translate(std::string_view english) {
    // Returned as a copy, so the text outlives a later change of catalogue.
    if (const std::string* found = Current().Texts.Find(english)) return *found;
    return std::string(english);
}

}  // namespace Engine
