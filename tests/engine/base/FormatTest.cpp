/*
 * Checks how numbers, bools and text are turned into strings, at two levels. Tables of value,
 * pattern and expected text run through FormatValue for a single value, and Format is tested on
 * whole strings whose placeholders carry an index, a width and a pattern. The last tests feed both
 * levels with broken input, which has to come back as written or at least stay short. The tests
 * share no state, so their order does not matter.
 */
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

// The literal's type picks the kind of argument: 7 is an integer, 0.1f a float and 0.1 a double,
// and the expected digits depend on it.
struct ValueCase {
    FormatArg arg;
    const char* pattern;
    const char* expected;
};

// EXPECT rather than ASSERT, so one wrong row is reported with its pattern and the remaining rows
// still run.
void ExpectValues(const std::vector<ValueCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.arg, c.pattern), c.expected) << "format \"" << c.pattern << "\"";
    }
}

// D3 pads the digits and leaves the sign out of the count, so -7 becomes -007. INT64_MIN is here
// because its magnitude does not fit an int64_t and plain negation would overflow.
TEST(Format, IntegersInStandardFormats) {
    ExpectValues({
        {0, "", "0"},
        {1234567, "", "1234567"},
        {-42, "", "-42"},
        {0, "N0", "0"},
        {999, "N0", "999"},
        {1000, "N0", "1,000"},
        {1234567, "N0", "1,234,567"},
        {-1234, "N0", "-1,234"},
        {1234, "N", "1,234.00"},
        {1234, "N2", "1,234.00"},
        {7, "F0", "7"},
        {7, "F2", "7.00"},
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {INT64_MIN, "", "-9223372036854775808"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {INT64_MAX, "", "9223372036854775807"},
    });
}

// A carry may run through all digits: 9.995 becomes 10.00 and 999.5 gains a digit. 1e20 lies
// beyond the int64_t range of about 9.2e18, so rounding by way of an integer would break it.
TEST(Format, FixedRoundsHalfAwayFromZero) {
    ExpectValues({
        {0.5, "F0", "1"},
        {1.5, "F0", "2"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.5 * 100, "F0", "50"},
        {1.0 * 100, "F0", "100"},
        {0.004 * 100, "F0", "0"},
        {0.29f * 100, "F0", "29"},  // 28.999998 as a float
        {9.995, "F2", "10.00"},
        {2.675, "F2", "2.68"},  // rounds the printed form, not the binary value below it
        {999.5, "F0", "1000"},
        {0.05, "F1", "0.1"},
        {0.04, "F1", "0.0"},
        {123.456, "F9", "123.456000000"},
        {1234567.891, "N2", "1,234,567.89"},
        {-0.4, "F0", "0"},  // no minus sign on zero
        {-0.0, "", "0"},
        {1e20, "F0", "100000000000000000000"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
    });
}

// Prints the fewest digits that read back as the same value in its own type, so a third has 8
// digits as a float and 16 as a double. The switch to an exponent depends on the type too: the
// float 12345678 gets one, while a double of 15 digits stays plain.
TEST(Format, GeneralFormOfReals) {
    ExpectValues({
        {45.5, "", "45.5"},
        {3.0, "", "3"},
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.33333334"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {-12.25, "", "-12.25"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {123456789012345.0, "", "123456789012345"},
        {1e16, "", "1E+16"},
        {1.5e300, "", "1.5E+300"},
        {12345678.0f, "", "1.2345678E+07"},
        {1234567.0f, "", "1234567"},
        {NAN, "", "NaN"},
        {INFINITY, "F2", "Infinity"},
        {-INFINITY, "", "-Infinity"},
    });
}

// A 0 always prints a digit and a # only one that counts, so 0.5 in "#.##" is ".5". Semicolons
// part the positive, negative and zero sections, and a negative section brings its own sign: -5 in
// "0;(0)" is "(5)". A % multiplies by 100 first.
TEST(Format, CustomPatterns) {
    ExpectValues({
        {0.0, "0.##", "0"},
        {45.5, "0.##", "45.5"},
        {72.25, "0.##", "72.25"},
        {72.25, "0.#", "72.3"},
        {-72.25, "0.#", "-72.3"},
        {0.005, "0.##", "0.01"},
        {0.004, "0.##", "0"},
        {-0.004, "0.##", "0"},
        {100.0, "0.##", "100"},
        {3, "0.00", "3.00"},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {7, "000", "007"},
        {1234567, "#,##0", "1,234,567"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567, "#,##0,", "1,235"},  // a comma before the point divides by a thousand
        {0.256, "0.#%", "25.6%"},
        {5, "'Lv' 0", "Lv 5"},
        {5, "\\#0", "#5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {0.001, "0.0;-0.0;nothing", "nothing"},  // rounds to zero: the zero section
        {12, "0x", "12x"},
        {1.5, "0.0 점", "1.5 점"},
        {1234.5, "0.0E+0", "1234.5"},  // exponent patterns fall back to the general form
        {5, "'E0' 0", "E0 5"},
    });
}

TEST(Format, BoolsAndTextIgnoreTheFormat) {
    ExpectValues({
        {true, "", "True"},
        {false, "N0", "False"},
        {"abc", "0.##", "abc"},
        {std::string("오디오"), "", "오디오"},
        {static_cast<const char*>(nullptr), "", ""},
    });
}

// Doubled braces are taken first, from the left: "{{{0}}}" is a literal brace, the placeholder and
// a literal brace, while "{{0}}" has no placeholder at all. A negative width pads on the right.
TEST(Format, CompositeStrings) {
    const std::string name = "Bgm_Title";
    struct Case {
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {Format("{0}", 1234567), "1234567"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:F0}", 0.5f * 100), "50"},
        {Format("{0:0.##}%", 45.5), "45.5%"},
        {Format("{0:0.##}%", 72.25f), "72.25%"},
        {Format("{0}/{1}", 3, 10), "3/10"},
        {Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
        {Format("Key : {0} 오디오소스가 없음", name), "Key : Bgm_Title 오디오소스가 없음"},
        {Format("CutSceneDic Add : {0}", std::string_view("Egg_03")), "CutSceneDic Add : Egg_03"},
        {Format("{{{0}}}", 7), "{7}"},
        {Format("{{0}}", 7), "{0}"},
        {Format("=====AudioManager Init====="), "=====AudioManager Init====="},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("[{0, 6:F1}]", 2.25), "[   2.3]"},
        {Format("[{0,4}]", "가나"), "[  가나]"},  // width counts characters, not bytes
        {Format("{0} {1}", true, 1.5), "True 1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// The only argument is 5, so index 0 alone can be filled in. An index or width too large to accept
// leaves the placeholder standing, and in "{0}}" just the spare brace remains.
TEST(Format, MissingArgumentsAndBadPlaceholdersStayAsWritten) {
    const std::string cases[][2] = {
        {"{1}", "{1}"},
        {"{2:N0} left", "{2:N0} left"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{", "{"},
        {"}", "}"},
        {"a{0", "a{0"},
        {"{0:N0", "{0:N0"},
        {"{x}", "{x}"},
        {"{ 0}", "{ 0}"},
        {"{0,}", "{0,}"},
        {"{0,-}", "{0,-}"},
        {"{0,99999999}", "{0,99999999}"},
        {"{0:{1}}", "{0:{1}}"},
        {"{-1}", "{-1}"},
        {"{0}}", "5}"},
        {"{}", "{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c[0], 5), c[1]) << "format \"" << c[0] << "\"";
    EXPECT_EQ(Format("{0} and {1}"), "{0} and {1}");
}

TEST(Format, OddSpecsNeverCrash) {
    // Whatever these print, they must not read out of bounds or hang (ASan watches).
    const char* specs[] = {"F999999999999", "N",    "0.", ".", ",",    ";", ";;", "'",  "\"", "\\", "0'",
                           "%%%%",          "#,,,", ",0", "E", "0E+0", "X", "0;", "0;;"};
    for (const char* pattern : specs) {
        for (const FormatArg& arg : {FormatArg(0), FormatArg(-1.5), FormatArg(1e300)}) {
            const std::string out = FormatValue(arg, pattern);
            // 1e300 has 301 digits before the point and about 100 commas when grouped, so 1000
            // leaves room for honest output but not for a precision taken literally.
            EXPECT_LT(out.size(), 1000u) << pattern;
        }
    }
    // The precision is capped at 99 decimals, so the result is "1." and 99 digits, 101 characters.
    EXPECT_EQ(FormatValue(1.5, "F999999999999").size(), std::string("1.").size() + 99);
}

}  // namespace
}  // namespace Engine
