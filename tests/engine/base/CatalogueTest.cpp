/*
 * Feeds gettext PO text to a catalogue and checks what can be looked up afterwards, then makes a
 * catalogue the current one and translates through it. Parsing either succeeds and leaves only
 * usable entries, or fails with a message naming the place and leaves the catalogue empty. The
 * current catalogue is shared by the whole process, so the test that sets it also puts English
 * back.
 */
#include <gtest/gtest.h>

#include "engine/base/Catalogue.h"

using Engine::Catalogue;

namespace {

TEST(Catalogue, ReadsPoEntriesWithContinuationsAndEscapesAndSkipsWhatShowsInEnglish) {
    Catalogue c;
    std::string error;
    // The text starts with a UTF-8 byte order mark and has one line ending in CR LF. Neither may
    // upset the parser or end up in a translation.
    ASSERT_TRUE(
        c.ParsePo("\xEF\xBB\xBF# German\n"
                  "msgid \"\"\n"
                  "msgstr \"\"\n"
                  "\"Language: de\\n\"\n"
                  "\n"
                  "msgid \"HOLD\\n\"\n"
                  "\"TO SKIP\"\n"
                  "msgstr \"\"\n"
                  "\"GEDRÜCKT\\n\"\n"
                  "\"HALTEN\"\r\n"
                  "\n"
                  "#, fuzzy\n"
                  "msgid \"RETRY\"\n"
                  "msgstr \"NOCHMAL\"\n"
                  "\n"
                  "msgid \"Say \\\"hi\\\"\"\n"
                  "msgstr \"Sag \\\"hallo\\\"\\t\\\\\"\n"
                  "msgid \"NEXT\"\n"
                  "msgstr \"\"\n",
                  &error))
        << error;
    // Of the five entries, only HOLD and Say remain.
    EXPECT_EQ(c.Size(), 2u) << "the header, the fuzzy and the untranslated entries are not entries";
    // The key is the joined text of both lines with a real line break. ASSERT is needed because
    // the next check dereferences the result.
    ASSERT_NE(c.Find("HOLD\nTO SKIP"), nullptr);
    EXPECT_EQ(*c.Find("HOLD\nTO SKIP"), "GEDRÜCKT\nHALTEN");
    EXPECT_EQ(*c.Find("Say \"hi\""), "Sag \"hallo\"\t\\");
    EXPECT_EQ(c.Find("RETRY"), nullptr);
    EXPECT_EQ(c.Find("NEXT"), nullptr);
    EXPECT_EQ(c.Find(""), nullptr);
}

TEST(Catalogue, AFileThatDoesNotParseIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"msgid \"A\"\nmsgstr \"B\nmsgid \"C\"\nmsgstr \"D\"\n", "line 2"},
        {"msgid \"A\"\n\nmsgid \"C\"\nmsgstr \"D\"\n", "line 3"},
        {"msgstr \"B\"\n", "line 1"},
        {"msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"B\"\n", "line 2"},
        {"msgid \"A\"\nmsgstr \"B\" \"C\"\n", "line 2"},
        {"\"dangling\"\n", "line 1"},
        {"msgid \"A\"\nmsgstr \"\\x41\"\n", "line 2"},
        {"msgid \"A\"\n", "at the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Catalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.ParsePo(c.text, &error));
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
        EXPECT_EQ(catalogue.Size(), 0u);
    }
}

TEST(Catalogue, TheCurrentCatalogueTranslatesAndAnythingElseShowsAsGiven) {
    Catalogue c;
    ASSERT_TRUE(c.ParsePo("msgid \"START\"\nmsgstr \"EMPEZAR\"\n"));
    Engine::SetCatalogue(c, "es");
    EXPECT_EQ(Engine::CurrentLanguage(), "es");
    EXPECT_EQ(Engine::Translate("START"), "EMPEZAR");
    EXPECT_EQ(Engine::Translate("12,345"), "12,345");
    // Without this, later tests in the same process would still translate into Spanish.
    Engine::SetCatalogue({}, "");
    EXPECT_EQ(Engine::CurrentLanguage(), "en");
    EXPECT_EQ(Engine::Translate("START"), "START");
}

}  // namespace
