/*
 * Checks how the game's language is chosen: first the ordered list of candidate codes, then the
 * pick of the first one that can be used, then the reading of the settings file. The last two work
 * on files written into temporary folders.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Language.h"
#include "engine/base/Catalogue.h"
#include "support/TempFolder.h"

namespace {

using Tovarin::Nestfall::LanguageCandidates;

TEST(Language, TheFlagThenTheSettingsThenTheSystemEachRegionBeforeItsLanguage) {
    // In the third row "pt-br.UTF-8" loses its encoding and becomes pt_BR, followed by plain pt.
    // In the fourth, de_DE would add de again, but the flag has already put it first.
    const struct {
        const char* name;
        std::string flag;
        std::string configured;
        std::vector<std::string> system;
        std::vector<std::string> want;
    } cases[] = {
        {"the system alone", "", "", {"de_AT", "en_GB"}, {"de_AT", "de", "en_GB", "en"}},
        {"the flag first", "fr", "es", {"de"}, {"fr", "es", "de"}},
        {"locale spellings", "", "pt-br.UTF-8", {"sr@latin", "ES"}, {"pt_BR", "pt", "sr", "es"}},
        {"each code once", "de", "de_DE", {"de"}, {"de", "de_DE"}},
        // A code names a file: anything that is no code stays out.
        {"not codes", "../../etc/passwd", "C", {"POSIX", "x", "de_"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LanguageCandidates(c.flag, c.configured, c.system), c.want);
    }
}

TEST(Language, TheFirstCandidateWithACatalogueIsUsedAndEnglishNeedsNone) {
    TestSupport::TempFolder assets("nf-lang");
    std::filesystem::create_directories(assets.Path() + "/locale");
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // UseLanguage reads it.
    std::ofstream(assets.Path() + "/locale/fr.po") << "msgid \"START\"\nmsgstr \"JOUER\"\n";
    // The closing quote is left out on purpose to make this catalogue damaged.
    std::ofstream(assets.Path() + "/locale/de.po") << "msgid \"START\"\nmsgstr \"broken\n";
    const auto use = [&](std::vector<std::string> candidates) {
        return Tovarin::Nestfall::UseLanguage(candidates, assets.Path());
    };
    // There is no fr_CA.po, so the search moves on to fr.
    EXPECT_EQ(use({"fr_CA", "fr"}), "fr");
    EXPECT_EQ(Engine::Translate("START"), "JOUER");
    EXPECT_EQ(use({"de", "fr"}), "fr") << "a damaged catalogue is passed over";
    EXPECT_EQ(use({"it", "en", "fr"}), "en") << "English before a later language";
    // The text is its own key again, so choosing English also dropped the French catalogue loaded
    // before.
    EXPECT_EQ(Engine::Translate("START"), "START");
    EXPECT_EQ(use({}), "en");
}

TEST(Language, TheSettingsFileNamesTheLanguage) {
    TestSupport::TempFolder config("nf-settings");
    EXPECT_EQ(Tovarin::Nestfall::ConfiguredLanguage(config.Path()), "") << "no file";
    std::ofstream(config.Path() + "/settings.json") << R"({"language": "es"})";
    EXPECT_EQ(Tovarin::Nestfall::ConfiguredLanguage(config.Path()), "es");
    // The JSON breaks off after the colon; the result is the same empty string as for no file.
    std::ofstream(config.Path() + "/settings.json", std::ios::trunc) << R"({"language": )";
    EXPECT_EQ(Tovarin::Nestfall::ConfiguredLanguage(config.Path()), "") << "damaged: the system's";
}

}  // namespace
