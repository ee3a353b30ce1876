// The web build's own floating-point to_chars / from_chars must write and read what
// the standard library does, so saves and data files mean the same on both builds.
// Where the standard library has no floating-point to_chars (the web build) there is
// nothing to compare with: there the Json and Format tests run over the portable code.
#if !defined(__EMSCRIPTEN__)
#include "engine/base/CharConv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/base/BitCast.h"

namespace {

// Gives the reference text. Without a format, std::to_chars picks the shorter of fixed and
// scientific notation; in both forms it writes the fewest digits that read back as the same value.
template <typename T>
std::string Standard(T v, bool scientific) {
    char buf[64];
    const auto r = scientific ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                              : std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string has to end at the returned pointer.
    return {buf, r.ptr};
}

std::string Portable(double v, bool scientific) {
    char buf[64];
    const auto r = scientific ? Engine::Portable::ToCharsScientific(buf, buf + sizeof buf, v)
                              : Engine::Portable::ToChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return {buf, r.ptr};
}

// Floats need their own overload, since the shortest digits depend on the type: 0.1f is 1e-01 as a
// float, but widened to double it needs 1.0000000149011612e-01.
std::string Portable(float v) {
    char buf[64];
    const auto r = Engine::Portable::ToCharsScientific(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return {buf, r.ptr};
}

// Values where writers tend to differ: negative zero, the change from fixed to scientific
// notation, the smallest subnormal (5e-324), the smallest normal and the largest double.
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is stored as 2^53.
const double kDoubles[] = {0.0,
                           -0.0,
                           1.0,
                           -1.5,
                           0.1,
                           0.3,
                           1.0 / 3.0,
                           100.0,
                           123456.0,
                           1e15,
                           1e16,
                           1e20,
                           1e21,
                           1e22,
                           1e23,
                           1e-5,
                           0.001,
                           5e-324,
                           2.2250738585072014e-308,
                           std::numeric_limits<double>::max(),
                           9007199254740993.0,
                           0.5,
                           0.25,
                           1024.0,
                           std::ldexp(1.0, 60),
                           std::ldexp(1.0, -60),
                           299792458.0,
                           -0.00041999999999999996};

TEST(CharConv, DoublesWriteAsTheStandardLibraryWritesThem) {
    for (const double v : kDoubles) {
        EXPECT_EQ(Portable(v, false), Standard(v, false)) << v;
        EXPECT_EQ(Portable(v, true), Standard(v, true)) << v;
    }
    // Random bit patterns reach every exponent, and powers of two (uneven neighbours).
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // The seed is fixed, so every run tests the same values. Infinities and NaNs turn up among
        // the patterns and are skipped.
        double v = Engine::BitCast<double>(rng());
        if (!std::isfinite(v)) continue;
        // Every fourth value becomes a power of two from 2^-1000 to 2^999. The double just below
        // such a value is half as far away as the one above, which affects how few digits are
        // enough.
        if (i % 4 == 0) v = std::ldexp(1.0, static_cast<int>(rng() % 2000) - 1000);
        // ASSERT stops at the first difference instead of reporting thousands. The bits are
        // printed because the default output rounds the value and would not identify it.
        ASSERT_EQ(Portable(v, false), Standard(v, false)) << "bits " << Engine::BitCast<std::uint64_t>(v);
        ASSERT_EQ(Portable(v, true), Standard(v, true)) << "bits " << Engine::BitCast<std::uint64_t>(v);
    }
}

TEST(CharConv, FloatsWriteAsTheStandardLibraryWritesThem) {
    for (const float v : {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1e-45f, 0.3f, 8.5f}) {
        EXPECT_EQ(Portable(v), Standard(v, true)) << v;
    }
    std::mt19937 rng(11);
    for (int i = 0; i < 20000; ++i) {
        float v = Engine::BitCast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isfinite(v)) continue;
        // Exponents run from -145 to 124. Those below -126 are subnormal floats, which have fewer
        // significant bits.
        if (i % 4 == 0) v = std::ldexp(1.0f, static_cast<int>(rng() % 270) - 145);
        ASSERT_EQ(Portable(v), Standard(v, true)) << "bits " << Engine::BitCast<std::uint32_t>(v);
    }
}

TEST(CharConv, ReadsAsTheStandardLibraryReads) {
    struct Case {
        const char* Text;
    };
    // Both readers must accept the same part of the text. "12.5e+3x" stops before the x after 7
    // characters, and "1e" reads as 1 and uses one character, because an exponent without digits
    // is not part of the number. A leading plus sign or space is refused.
    const Case cases[] = {{"0"},
                          {"-0"},
                          {"1.5"},
                          {"1e5"},
                          {"1E-5"},
                          {"12.5e+3x"},
                          {"1e"},
                          {"1e+"},
                          {".5"},
                          {"5."},
                          {"-.5"},
                          {"+1"},
                          {" 1"},
                          {"."},
                          {"-"},
                          {"abc"},
                          {"1e400"},
                          {"-1e400"},
                          {"1e-400"},
                          {"0e-400"},
                          {"4.9e-324"},
                          {"2e-320"},
                          {"0.1000000000000000055511151231257827"},
                          {"inf"},
                          {"-Infinity"},
                          {"nan"},
                          {"1.7976931348623157e308"},
                          {"123456789012345678901234567890"}};
    for (const Case& c : cases) {
        const char* end = c.Text + std::strlen(c.Text);
        // Both start from the same value, which none of the texts contains. If a failed read
        // leaves its result untouched on one side only, the comparison below shows it.
        double expected = -42.0;
        double actual = -42.0;
        const auto e = std::from_chars(c.Text, end, expected);
        const auto a = Engine::Portable::FromChars(c.Text, end, actual);
        EXPECT_EQ(a.ec, e.ec) << c.Text;
        // Compared as distances from the start, so a failure shows how many characters each reader
        // used.
        EXPECT_EQ(a.ptr - c.Text, e.ptr - c.Text) << c.Text;
        // NaN has many bit patterns and the two readers need not choose the same one, so only
        // being NaN is checked.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << c.Text;
        } else {
            // Comparing bits tells -0 from 0, which == would treat as equal, and allows no error
            // in the last digit.
            EXPECT_EQ(Engine::BitCast<std::uint64_t>(actual), Engine::BitCast<std::uint64_t>(expected))
                << c.Text << ": " << actual << " against " << expected;
        }
    }
}

TEST(CharConv, WritingIntoTooSmallABufferFails) {
    char buf[4];
    // The shortest form, 0.125, has five characters and the buffer holds four. As with the
    // standard function, the returned pointer is then the end of the buffer, so it must not be
    // taken as the end of valid text.
    const auto r = Engine::Portable::ToChars(buf, buf + sizeof buf, 0.125);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

}  // namespace
#endif
