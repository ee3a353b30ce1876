/*
 * Converts floating-point numbers to their shortest text that reads back unchanged, and text to
 * doubles. The outer functions forward to the standard library, or under emscripten to the
 * Portable ones. Portable writing asks printf for more and more digits until strtod or strtof
 * returns the same value, lays the digits out, and copies them to the caller's buffer if they fit.
 * Portable reading finds where the number ends by itself and gives strtod just that part. Both
 * directions need a numeric locale whose decimal point is a full stop.
 */
#include "engine/base/CharConv.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace Engine {

#if defined(__EMSCRIPTEN__)
std::to_chars_result ToChars(char* first, char* last, double value) {
    return Portable::ToChars(first, last, value);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return Portable::ToCharsScientific(first, last, value);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return Portable::ToCharsScientific(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Portable::FromChars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#endif

namespace Portable {
namespace {

// value = d.ddd * 10^Exponent, digits without trailing zeros ("0" for zero).
struct Shortest {
    bool Negative = false;
    std::string Digits;
    // The power of ten of the first digit: 1234.5 is "12345" with exponent 3.
    int Exponent = 0;
};

// One step up or down in the last digit, keeping the digit count.
bool Nudge(std::string& digits, int& exponent, int step) {
    // Nines roll over to zeros and carry: "199" becomes "200". When all were nines, "999" becomes
    // "100" with the exponent one higher.
    if (step > 0) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
        return true;
    }
    // Zeros borrow: "200" becomes "199". A leading digit that drops to zero is removed and a nine
    // added, so "100" becomes "999" with the exponent one lower. A single "1" has nothing below it
    // and fails.
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '0')
        digits[static_cast<std::size_t>(i--)] = '9';
    if (i < 0) return false;
    --digits[static_cast<std::size_t>(i)];
    if (digits[0] == '0') {
        if (digits.size() == 1) return false;
        digits.erase(0, 1);
        digits.push_back('9');
        --exponent;
    }
    return true;
}

bool ReadsBack(const std::string& digits, int exponent, double value, bool isFloat) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "e" + std::to_string(exponent);
    // A float must be read as a float: "0.1" gives back 0.1f through strtof, but through strtod it
    // differs from the same float widened to double.
    if (isFloat) return std::strtof(text.c_str(), nullptr) == static_cast<float>(value);
    return std::strtod(text.c_str(), nullptr) == value;
}

// The fewest digits that read back as `value` (finite); among those, the nearest to
// it. printf rounds correctly at each precision; where the value sits at a power of
// two its neighbours are unevenly far, so the digits either side are tried too.
Shortest FindShortest(double value, bool isFloat) {
    Shortest s;
    s.Negative = std::signbit(value);
    // Zero has no digits to search for; the sign is already stored, so -0.0 prints as "-0".
    if (value == 0.0) {
        s.Digits = "0";
        return s;
    }
    // Digits after the point, so 9 in all for a float and 17 for a double. That many identify any
    // value, which is why the last round is accepted without a further test.
    const int maxPrecision = isFloat ? 8 : 16;
    for (int precision = 0; precision <= maxPrecision; ++precision) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", precision, std::fabs(value));
        std::string digits;
        const char* p = buf;
        for (; *p != 'e'; ++p) {
            if (*p != '.') digits.push_back(*p);
        }
        // Starts after the 'e' and takes the sign along, as in "+05" or "-07".
        int exponent = std::atoi(p + 1);
        const double magnitude = std::fabs(value);
        bool found = ReadsBack(digits, exponent, magnitude, isFloat);
        for (int step : {1, -1}) {
            // The digits printf gave come first; a neighbour is tried only when they do not read
            // back.
            if (found || precision == maxPrecision) break;
            std::string d = digits;
            int e = exponent;
            if (Nudge(d, e, step) && ReadsBack(d, e, magnitude, isFloat)) {
                digits = d;
                exponent = e;
                found = true;
            }
        }
        if (found || precision == maxPrecision) {
            // Dropping zeros leaves the exponent right, since it belongs to the first digit.
            // Fixed() compares the digit count with the exponent and needs them gone.
            while (digits.size() > 1 && digits.back() == '0')
                digits.pop_back();
            s.Digits = digits;
            s.Exponent = exponent;
            return s;
        }
    }
    return s;
}

std::string Scientific(const Shortest& s) {
    std::string out = s.Negative ? "-" : "";
    out += s.Digits[0];
    if (s.Digits.size() > 1) out += "." + s.Digits.substr(1);
    const int e = s.Exponent;
    out += e < 0 ? "e-" : "e+";
    const std::string digits = std::to_string(e < 0 ? -e : e);
    // At least two exponent digits, as printf writes them: 5 gives "e+05", 300 gives "e+300".
    if (digits.size() < 2) out += '0';
    return out + digits;
}

// Fixed notation is printf's %f at the fewest decimals that read back: a whole
// number prints all of its digits exactly, not the shortest ones padded with zeros.
std::string Fixed(const Shortest& s, double value) {
    std::string out = s.Negative ? "-" : "";
    const int count = static_cast<int>(s.Digits.size());
    const int e = s.Exponent;
    if (s.Digits == "0") return out + "0";
    // For 0.00125 the digits are "125" and the exponent -3, so two zeros go after the point.
    if (e < 0) return out + "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + s.Digits;
    if (count <= e + 1) {
        // A whole number. The largest double has 309 digits, so the buffer holds it with its sign;
        // printf writes that sign itself, so `out` is not used.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    // 1234.5 has exponent 3, so four digits stand before the point.
    const auto whole = static_cast<std::size_t>(e) + 1;
    return out + s.Digits.substr(0, whole) + "." + s.Digits.substr(whole);
}

std::string NonFinite(double value) {
    // A NaN compares false with everything, so its sign has to come from the sign bit.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    // Nothing is written when the text does not fit.
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
    // to_chars writes no terminating zero either.
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether [p, last) starts with `word`, any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    // The range need not end in a zero, so its length is tested before any character is read.
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Only the input is lowered; `word` must be in lower case already.
        const char c = p[i] >= 'A' && p[i] <= 'Z' ? static_cast<char>(p[i] - 'A' + 'a') : p[i];
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    if (!std::isfinite(value)) return Put(first, last, NonFinite(value));
    const Shortest s = FindShortest(value, false);
    std::string fixed = Fixed(s, value);
    std::string scientific = Scientific(s);
    // The shorter form wins and a tie goes to fixed: 10000 stays "10000", but 100000 becomes
    // "1e+05".
    return Put(first, last, scientific.size() < fixed.size() ? scientific : fixed);
}

std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    if (!std::isfinite(value)) return Put(first, last, NonFinite(value));
    return Put(first, last, Scientific(FindShortest(value, false)));
}

std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    if (!std::isfinite(value)) return Put(first, last, NonFinite(value));
    // Widening to double is exact; the flag makes the search stop at what a float needs.
    return Put(first, last, Scientific(FindShortest(static_cast<double>(value), true)));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    const char* p = first;
    // Only a minus is taken; a leading plus ends as an invalid argument.
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    // The special words, as strtod spells them.
    for (const char* word : {"infinity", "inf", "nan"}) {
        if (StartsWithWord(p, last, word)) {
            const double v = word[0] == 'n' ? std::nan("") : HUGE_VAL;
            value = negative ? -v : v;
            return {p + std::strlen(word), std::errc()};
        }
    }
    const char* digitsStart = p;
    bool anyDigit = false;
    bool nonZero = false;
    for (; p < last && IsDigit(*p); ++p) {
        anyDigit = true;
        // Remembers whether the digits before the exponent mean more than zero, to tell underflow
        // from a true zero later.
        nonZero = nonZero || *p != '0';
    }
    if (p < last && *p == '.') {
        ++p;
        for (; p < last && IsDigit(*p); ++p) {
            anyDigit = true;
            nonZero = nonZero || *p != '0';
        }
    }
    // "5." and ".5" pass, a lone "." does not. `value` is left untouched on failure.
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        // The exponent counts only if a digit follows: "2e+" reads as 2 and the returned pointer
        // stays on the 'e'.
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && IsDigit(*q)) {
            while (q < last && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    // The copy gives strtod the terminating zero the range may lack, and keeps it from reading
    // further than the scan did: "0x10" is read as 0.
    const std::string text = (negative ? "-" : "") + std::string(digitsStart, p);
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    // strtod may also set ERANGE for a tiny result that is not zero, and that one is kept. 1e-400
    // comes out as zero from nonzero digits and is refused, while 0e-400 is a plain zero.
    if (errno == ERANGE && (std::isinf(v) || (v == 0.0 && nonZero)))
        return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
}

}  // namespace Portable
}  // namespace Engine
