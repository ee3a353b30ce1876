/*
 * Checks JSON values on their way from text to memory and back: parsing, lookups with defaults,
 * building in code and dumping as compact text. Text that must be valid mostly goes through
 * ParseOk, while tests of bad input call Json::Parse directly, which returns an empty optional and
 * fills in an error string if one is passed. Errors are compared word for word with line and
 * column, so a change of wording or of counting shows up here. Only the file test touches the
 * disk, and it writes its own input first.
 */
#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// On failure the text and the error are reported and a default Json is returned, so the optional
// is never read while empty and the caller's own checks go on.
Json ParseOk(std::string_view text) {
    std::string error;
    auto result = Json::Parse(text, &error);
    EXPECT_TRUE(result.has_value()) << "text: " << text << "\nerror: " << error;
    return result ? std::move(*result) : Json();
}

TEST(Json, ReadsADataFileWithEveryKindOfValue) {
    const Json doc = ParseOk(R"({
        "name": "Egg_03",
        "radius": 0.75,
        "score": 120,
        "merges": true,
        "sprite": null,
        "colour": [1, 0.5, -2.5e-1, 1E2],
        "nested": {"z": 1, "a": {"deep": "yes"}}
    })");
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.Size(), 7u);
    EXPECT_EQ(doc.GetString("name", "?"), "Egg_03");
    EXPECT_DOUBLE_EQ(doc.GetNumber("radius", 0), 0.75);
    EXPECT_EQ(doc.GetInt("score", 0), 120);
    EXPECT_TRUE(doc.GetBool("merges", false));
    // A member written as null and an absent one look the same through Get; Has is what tells them
    // apart.
    EXPECT_TRUE(doc.Get("sprite").IsNull());
    EXPECT_TRUE(doc.Has("sprite"));

    const Json& colour = doc.Get("colour");
    ASSERT_TRUE(colour.IsArray());
    ASSERT_EQ(colour.Size(), 4u);
    // All four values are exact in binary, so plain equality is enough: -2.5e-1 is -0.25 and 1E2
    // is 100.
    EXPECT_EQ(colour[0].AsNumber(), 1.0);
    EXPECT_EQ(colour[1].AsNumber(), 0.5);
    EXPECT_EQ(colour[2].AsNumber(), -0.25);
    EXPECT_EQ(colour[3].AsNumber(), 100.0);
    EXPECT_EQ(doc.Get("nested").Get("a").GetString("deep", ""), "yes");

    // Members come back in the order they were written, not sorted.
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.Members())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"name", "radius", "score", "merges", "sprite", "colour", "nested"}));
    // "z" was written before "a", so this shows that a nested object keeps its order too.
    EXPECT_EQ(doc.Get("nested").Members().front().first, "z");
}

TEST(Json, MissingOrMistypedValuesGiveTheDefault) {
    const Json doc = ParseOk(R"({"n": "text", "s": 5, "list": [1]})");
    // A value of another type counts as missing. Nothing is converted: the text does not become a
    // number, nor the 5 below a string.
    EXPECT_EQ(doc.GetNumber("n", -1.0), -1.0);
    EXPECT_EQ(doc.GetString("s", "def"), "def");
    EXPECT_EQ(doc.GetBool("missing", true), true);
    EXPECT_EQ(doc.GetInt("missing", 7), 7);
    EXPECT_TRUE(doc.Get("missing").IsNull());
    EXPECT_TRUE(doc.Get("missing").Get("deeper").IsNull());  // chains safely
    EXPECT_FALSE(doc.Has("missing"));
    // An index past the end gives null instead of reading out of bounds; the list holds one item.
    EXPECT_TRUE(doc.Get("list")[5].IsNull());
    EXPECT_TRUE(doc[0].IsNull());  // an object is not an array
    EXPECT_EQ(doc.Get("n").Size(), 0u);
    EXPECT_TRUE(doc.Get("n").Items().empty());
    EXPECT_EQ(doc.Get("list").AsString(), "");

    // Cuts towards zero, so -2.9 becomes -2 and not -3. 1e12 and NaN return the fallback, because
    // C++ leaves converting them to an int undefined.
    EXPECT_EQ(Json(2.9).AsInt(), 2);
    EXPECT_EQ(Json(-2.9).AsInt(), -2);
    EXPECT_EQ(Json(1e12).AsInt(-1), -1);  // does not fit an int
    EXPECT_EQ(Json(NAN).AsInt(-1), -1);
}

TEST(Json, DecodesEscapesAndPassesUtf8Through) {
    // The raw literal hands the backslashes to the parser untouched, so it is the parser that
    // decodes them and not the compiler.
    const Json doc = ParseOk(
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\uC624", "\uD83D\uDE00", "오디오소스가 없음", "\u0000"])");
    EXPECT_EQ(doc[0].AsString(), "\"\\/\b\f\n\r\t");
    EXPECT_EQ(doc[1].AsString(), "A\xC3\xA9\xEC\x98\xA4");  // A, e acute, Korean "o"
    // The pair is joined as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, then written as four UTF-8
    // bytes.
    EXPECT_EQ(doc[2].AsString(), "\xF0\x9F\x98\x80");       // U+1F600 from a surrogate pair
    EXPECT_EQ(doc[3].AsString(), "오디오소스가 없음");
    // Built with a length, since a plain literal would stop at the zero byte. The byte has to
    // count as content and must not end the string.
    EXPECT_EQ(doc[4].AsString(), std::string(1, '\0'));
}

TEST(Json, ReadsNumbersExactlyAndOnlyInJsonSyntax) {
    // The rows reach the edges of a double: 4.9e-324 is the smallest value above zero and
    // 1.7976931348623157e308 the largest. 1e-400 is too small and becomes 0, whereas 1e400 is an
    // error in the next test.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0.0},         {"-0", -0.0},           {"12345678901234567890", 1.2345678901234567e19},
        {"0.1", 0.1},       {"1e-400", 0.0},        {"-2.5E+3", -2500.0},
        {"1.5e-5", 1.5e-5}, {"4.9e-324", 4.9e-324}, {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        // The fallback -1 is no row's expected value, so a result that is not a number cannot pass
        // unnoticed.
        EXPECT_EQ(ParseOk(c.text).AsNumber(-1), c.value) << c.text;
    }
}

TEST(Json, ReportsEachKindOfErrorWithItsPlace) {
    // Columns count characters, not bytes: in the Korean row the three letters fill columns 2 to
    // 4, which puts the x at 7. Number errors point at the number's first character and an
    // unterminated string at its opening quote. A wrong hex digit is placed at itself, column 6
    // for the G, but text too short for four digits at the first of them, column 4.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1, column 1: unexpected end of input, expected a value"},
        {"   \n  ", "line 2, column 3: unexpected end of input, expected a value"},
        {"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: expected ':' after the member name"},
        {"[1, 2", "line 1, column 6: unexpected end of input, expected ',' or ']'"},
        {"[1 2]", "line 1, column 4: expected ',' or ']', found '2'"},
        {"[1,]", "line 1, column 4: expected a value, found ']'"},
        {"{\"a\":1,}", "line 1, column 8: expected a member name in double quotes"},
        {"{a:1}", "line 1, column 2: expected a member name in double quotes"},
        {"{\"a\":1 \"b\":2}", "line 1, column 8: expected ',' or '}', found '\"'"},
        {"{\"a\":1, \"a\":2}", "line 1, column 9: duplicate member name \"a\""},
        {"tru", "line 1, column 1: invalid literal"},
        {"True", "line 1, column 1: expected a value, found 'T'"},
        {"nulls", "line 1, column 5: unexpected text after the document"},
        {"{} {}", "line 1, column 4: unexpected text after the document"},
        {"01", "line 1, column 1: invalid number: leading zero"},
        {"-", "line 1, column 1: invalid number"},
        {"1.", "line 1, column 1: invalid number: expected a digit after '.'"},
        {".5", "line 1, column 1: expected a value, found '.'"},
        {"1e+", "line 1, column 1: invalid number: expected a digit in the exponent"},
        {"+1", "line 1, column 1: expected a value, found '+'"},
        {"1e400", "line 1, column 1: number out of range"},
        {"NaN", "line 1, column 1: expected a value, found 'N'"},
        {"\"abc", "line 1, column 1: unterminated string"},
        {"\"a\tb\"", "line 1, column 3: control character byte 0x09 in string; escape it"},
        {"\"a\nb\"", "line 1, column 3: control character byte 0x0A in string; escape it"},
        {"\"\\x\"", "line 1, column 2: invalid escape 'x' in string"},
        {"\"\\u12G4\"", "line 1, column 6: \\u needs four hex digits"},
        {"\"\\u12\"", "line 1, column 4: \\u needs four hex digits"},
        {"\"\\uD83D\"", "line 1, column 2: unpaired high surrogate"},
        {"\"\\uD83D\\u0041\"", "line 1, column 2: unpaired high surrogate"},
        {"\"\\uDE00\"", "line 1, column 2: unpaired low surrogate"},
        {"\"오디오\" x", "line 1, column 7: unexpected text after the document"},
        {"\"\xC3\"", "line 1, column 2: invalid UTF-8 in string"},
        {"\"\xC0\xAF\"", "line 1, column 2: invalid UTF-8 in string"},          // overlong '/'
        {"\"\xED\xA0\x80\"", "line 1, column 2: invalid UTF-8 in string"},      // a surrogate
        {"\"\xF4\x90\x80\x80\"", "line 1, column 2: invalid UTF-8 in string"},  // past U+10FFFF
        {"// comment\n1", "line 1, column 1: expected a value, found '/'"},
        {"\x01", "line 1, column 1: expected a value, found byte 0x01"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so a message left by the row before cannot match by chance.
        std::string error;
        const auto result = Json::Parse(c.text, &error);
        EXPECT_FALSE(result.has_value()) << c.text;
        EXPECT_EQ(error, c.error) << "text: " << c.text;
    }
    EXPECT_FALSE(Json::Parse("[").has_value());  // no error string wanted
}

TEST(Json, DuplicateKeysAreFoundInLargeObjectsToo) {
    std::string text = "{";
    for (int k = 0; k < 100; ++k)
        text += "\"k" + std::to_string(k) + "\":" + std::to_string(k) + ",";
    // The loop leaves a comma at the end; it is cut off here to close the object, and kept below
    // so that one more member can follow.
    EXPECT_EQ(ParseOk(text.substr(0, text.size() - 1) + "}").Size(), 100u);
    std::string error;
    // k42 sits in the middle of the object, so comparing with just the first or the last member
    // would miss it.
    EXPECT_FALSE(Json::Parse(text + "\"k42\":0}", &error).has_value());
    EXPECT_NE(error.find("duplicate member name \"k42\""), std::string::npos) << error;
}

TEST(Json, RefusesNestingDeeperThanTheLimit) {
    // Puts all openers before all closers: a depth of 2 with square brackets gives "[[]]".
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open) +
               std::string(static_cast<std::size_t>(depth), close);
    };
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth, '[', ']')).has_value());
    std::string error;
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth + 1, '[', ']'), &error).has_value());
    // 256 levels are allowed, so the bracket at column 257 is the first one refused.
    EXPECT_EQ(error, "line 1, column 257: nesting deeper than 256 levels");

    // Hostile input far past the limit fails cleanly instead of running out of stack.
    EXPECT_FALSE(Json::Parse(std::string(1000000, '['), &error).has_value());
    std::string objects;
    for (int k = 0; k < 100000; ++k)
        objects += "{\"a\":";
    // Each level here opens through a member, so objects must count towards the depth as arrays
    // do. The text is also unfinished, and the message shows that the depth stopped the parser
    // before the end of input did.
    EXPECT_FALSE(Json::Parse(objects, &error).has_value());
    EXPECT_NE(error.find("nesting deeper"), std::string::npos) << error;
}

TEST(Json, DumpIsCompactAndRoundTrips) {
    const char* text = R"({"name":"Egg \"03\"","tab":"a\tb","ctl":"\u0001","kr":"오디오","e":"😀",)"
                       R"("n":[0,-1.5,0.1,1e+300,123456789],"b":[true,false,null],"o":{},"a":[]})";
    const Json doc = ParseOk(text);
    // The text is already in the form Dump writes, without spaces and in member order, so it must
    // come back byte for byte. Control characters stay escaped, while Korean and the emoji stay as
    // plain UTF-8.
    EXPECT_EQ(doc.Dump(), text);
    EXPECT_EQ(ParseOk(doc.Dump()), doc);
    EXPECT_EQ(ParseOk(" [ 1 , { \"x\" : [ ] } ] ").Dump(), "[1,{\"x\":[]}]");
    // JSON has no way to write infinity, so the value turns into null and does not survive a round
    // trip.
    EXPECT_EQ(Json(INFINITY).Dump(), "null");
}

TEST(Json, BuildsValuesInCode) {
    // A default Json takes its kind from its first use: Set makes this one an object, Push makes
    // the one below an array.
    Json doc;
    doc.Set("score", 10);
    doc.Set("name", "nest");
    doc.Set("score", 20);  // replaces in place, keeps the order
    Json list;
    list.Push(1);
    list.Push("two");
    list.Push(Json::MakeObject());
    doc.Set("list", list);
    EXPECT_EQ(doc.Dump(), R"({"score":20,"name":"nest","list":[1,"two",{}]})");
    EXPECT_EQ(Json::MakeArray().Dump(), "[]");
    // Equality includes the kind, so the number 1 differs from the text "1", and an empty array
    // from a default value.
    EXPECT_NE(Json(1), Json("1"));
    EXPECT_NE(Json::MakeArray(), Json());
}

TEST(Json, ParsesFilesAndNamesThemInErrors) {
    const std::filesystem::path dir = std::filesystem::path(NF_TEST_BINARY_DIR) / "json_test_files";
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.json").string();
    const std::string bad = (dir / "bad.json").string();
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before ParseFile opens the file. The three leading bytes are a UTF-8 byte order mark, which
    // has to be skipped.
    std::ofstream(good, std::ios::binary) << "\xEF\xBB\xBF{\"egg\": \"알\"}\n";
    std::ofstream(bad, std::ios::binary) << "{\n  \"egg\": ,\n}";

    std::string error;
    const auto doc = Json::ParseFile(good, &error);
    ASSERT_TRUE(doc.has_value()) << error;
    EXPECT_EQ(doc->GetString("egg", ""), "알");

    EXPECT_FALSE(Json::ParseFile(bad, &error).has_value());
    // The same string is used again for each call and compared whole, so ParseFile must replace
    // the old message, not add to it. Column 10 is the comma, after two spaces, the quoted name,
    // the colon and a space.
    EXPECT_EQ(error, bad + ": line 2, column 10: expected a value, found ','");

    const std::string missing = (dir / "missing.json").string();
    EXPECT_FALSE(Json::ParseFile(missing, &error).has_value());
    EXPECT_EQ(error, missing + ": cannot open the file");
}

}  // namespace
}  // namespace Engine
