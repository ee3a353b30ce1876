/*
 * Turns numbers, bools and text into .NET-style strings. FormatComposite walks the format text,
 * ParsePlaceholder cuts out one placeholder at a time, and FormatValue renders its argument, which
 * AppendPadded then pads. Finite numbers go through a Decimal made by FromInt or FromReal, and the
 * fixed, general or custom writer reads its digits from there, so rounding happens on decimal text
 * and not on binary fractions. Nothing is shared between calls.
 */
#include "engine/base/Format.h"

#include "engine/base/CharConv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace Engine {
namespace {

// Width and index limits, as .NET has them; larger values make the placeholder malformed.
constexpr std::size_t kPlaceholderLimit = 1000000;
// Precision digits beyond this are not worth a megabyte of zeros.
constexpr int kMaxPrecision = 99;

// A number as decimal digits: value = 0.d1 d2 d3 ... * 10^scale.
// Digits carry no leading or trailing zeros; no digits means zero.
struct Decimal {
    // 123.45 is held as "12345" with Scale 3, 0.05 as "5" with Scale -1 and 1500 as "15" with
    // Scale 4. A positive Scale is the number of digits before the decimal point.
    std::string Digits;
    int Scale = 0;
    bool Negative = false;

    bool IsZero() const { return Digits.empty(); }
    // Digit at `index`, '0' outside the stored ones.
    char At(int index) const {
        // The writers lean on the '0' at both ends: 1500 stores two digits but prints four, and
        // the first decimal of 0.05 is asked for at index -1.
        return index >= 0 && index < static_cast<int>(Digits.size()) ? Digits[static_cast<std::size_t>(index)]
                                                                     : '0';
    }
};

void TrimTrailingZeros(Decimal& n) {
    while (!n.Digits.empty() && n.Digits.back() == '0')
        n.Digits.pop_back();
    // Zero has a single form, no digits and Scale 0. FormatCustom derives positions from Scale
    // even for zero, so a leftover Scale of 1 would make the pattern "#" print "0" instead of
    // nothing.
    if (n.Digits.empty()) n.Scale = 0;
}

Decimal FromInt(std::int64_t v) {
    Decimal n;
    n.Negative = v < 0;
    // Through unsigned so the most negative value has a magnitude too.
    std::uint64_t magnitude =
        n.Negative ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // Large enough for the 20 digits of the biggest 64-bit magnitude, so the conversion cannot run
    // out of room.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    n.Digits.assign(buf, res.ptr);
    // Taken before trimming: 1500 has four digits here, and Scale stays 4 when the digits shrink
    // to "15".
    n.Scale = static_cast<int>(n.Digits.size());
    TrimTrailingZeros(n);
    return n;
}

// The shortest digits that read back as the same value (float precision when the
// argument was a float). `v` must be finite.
Decimal FromReal(double v, bool isFloat) {
    char buf[64];
    // Narrowing back to float finds the few digits that identify the float. As a double, 0.1f
    // would spell out the digits of its binary error.
    const auto res = isFloat ? ToCharsScientific(buf, buf + sizeof buf, static_cast<float>(v))
                             : ToCharsScientific(buf, buf + sizeof buf, v);
    Decimal n;
    const char* p = buf;
    if (p < res.ptr && *p == '-') {
        n.Negative = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') n.Digits.push_back(*p);
    }
    int exponent = 0;
    if (p < res.ptr) {
        ++p;  // 'e'
        // std::from_chars accepts a leading '-' but not a '+', so the plus has to be stepped over.
        if (p < res.ptr && *p == '+') ++p;
        std::from_chars(p, res.ptr, exponent);
    }
    const auto firstNonZero = n.Digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        n.Digits.clear();
    } else {
        n.Digits.erase(0, firstNonZero);
    }
    // Scientific text has one digit before the point and Decimal has none, hence the + 1: 150
    // arrives as "1.5e+02" and becomes "15" with Scale 3. For zero the trim below puts Scale back
    // to 0.
    n.Scale = exponent + 1;
    TrimTrailingZeros(n);
    return n;
}

// Keeps `pos` digits (pos counts from the first stored digit, may be <= 0) and
// rounds half away from zero on the next one.
void Round(Decimal& n, int pos) {
    const int count = static_cast<int>(n.Digits.size());
    // The cut lies at least one place left of the first digit, so the value is below half a unit
    // and becomes zero: 0.04 with no decimals has Scale -1 and pos -1.
    if (pos < 0) {
        n.Digits.clear();
        n.Scale = 0;
        return;
    }
    if (pos >= count) return;
    int i = pos;
    if (n.Digits[static_cast<std::size_t>(i)] >= '5') {
        // A carry runs left through the nines, which drop out as trailing zeros. 1.96 to one
        // decimal stops at the 1 and gives "2"; 9.96 runs off the front, so the digits become "1"
        // and Scale grows from 1 to 2, which reads as 10.
        while (i > 0 && n.Digits[static_cast<std::size_t>(i - 1)] == '9')
            --i;
        if (i > 0) {
            ++n.Digits[static_cast<std::size_t>(i - 1)];
        } else {
            n.Digits = "1";
            ++n.Scale;
            return;
        }
    }
    n.Digits.resize(static_cast<std::size_t>(i));
    TrimTrailingZeros(n);
}

// Call this after rounding: -0.001 with two decimals has no digits left by then and prints "0.00"
// without a minus.
void AppendSign(std::string& out, const Decimal& n) {
    if (n.Negative && !n.IsZero()) out += '-';
}

// Integer digits (at least "0"), optionally grouped by threes with ','.
void AppendIntegerPart(std::string& out, const Decimal& n, bool grouped) {
    if (n.Scale <= 0) {
        out += '0';
        return;
    }
    for (int k = 0; k < n.Scale; ++k) {
        out += n.At(k);
        // Digits still to come before the point. 1234567 gets its commas where 6 and 3 remain,
        // giving "1,234,567".
        const int remaining = n.Scale - k - 1;
        if (grouped && remaining > 0 && remaining % 3 == 0) out += ',';
    }
}

std::string FormatFixed(Decimal n, int decimals, bool grouped) {
    // `n` is a copy, so the caller's number stays unrounded. 1234.567 with two decimals has Scale
    // 4, keeps 6 digits and becomes "123457", printed as 1234.57.
    Round(n, n.Scale + decimals);
    std::string out;
    AppendSign(out, n);
    AppendIntegerPart(out, n, grouped);
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k)
            out += n.At(n.Scale + k);
    }
    return out;
}

// .NET's default ToString() of a real: shortest digits, exponent form only for very
// large or very small magnitudes.
std::string FormatGeneral(const Decimal& n, bool isFloat) {
    std::string out;
    if (n.IsZero()) return "0";
    AppendSign(out, n);
    // A double with 15 integer digits still prints in full, while 1e15 has Scale 16 and prints as
    // "1E+15". At the small end 0.0001 has Scale -3 and stays fixed; 0.00001 has Scale -4 and
    // prints as "1E-05".
    const int maxIntegerDigits = isFloat ? 7 : 15;
    if (n.Scale > maxIntegerDigits || n.Scale < -3) {
        out += n.Digits[0];
        if (n.Digits.size() > 1) {
            out += '.';
            out.append(n.Digits, 1);
        }
        const int exponent = n.Scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    AppendIntegerPart(out, n, false);
    const int count = static_cast<int>(n.Digits.size());
    if (count > n.Scale) {
        out += '.';
        // For a Scale below zero, k starts negative and At supplies the zeros right after the
        // point.
        for (int k = n.Scale; k < count; ++k)
            out += n.At(k);
    }
    return out;
}

// Start of section 0, 1 or 2 of a custom pattern split by ';'. A missing or empty
// section falls back to the first, as .NET does.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    std::size_t i = 0;
    while (i < f.size()) {
        const char c = f[i++];
        // A ';' inside quotes or behind a backslash is literal text and must not count as a
        // separator.
        if (c == '\'' || c == '"') {
            while (i < f.size() && f[i++] != c) {
            }
        } else if (c == '\\') {
            if (i < f.size()) ++i;
        } else if (c == ';') {
            // In "0;(0);-" section 1 starts at index 2 and section 2 at index 6. The count drops
            // at each separator, and the search ends when it reaches zero.
            if (--section != 0) continue;
            if (i < f.size() && f[i] != ';') return i;
            return 0;
        }
    }
    return 0;
}

// Custom numeric patterns, following .NET's two passes: the first measures the
// section (digit placeholders, decimal point, grouping, scaling), the second writes.
std::string FormatCustom(Decimal n, std::string_view f) {
    std::size_t section = FindSection(f, n.IsZero() ? 2 : n.Negative ? 1 : 0);
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0;
    int lastDigit = 0;
    bool thousandSeps = false;
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        // Means that no '0' placeholder has been seen yet. The conversion after the loop turns it
        // into 0, as it is not below decimalPos.
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        int scaleAdjust = 0;
        int thousandPos = -1;
        int thousandCount = 0;
        thousandSeps = false;
        std::size_t i = section;
        while (i < f.size() && f[i] != ';') {
            const char c = f[i++];
            switch (c) {
                case '#': ++digitCount; break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts only after a digit placeholder and before the point. One with
                    // more placeholders behind it switches grouping on; a run that ends right at
                    // the decimal position scales the number down instead, by a thousand per
                    // comma. "#,##0," does both.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case '\'':
                case '"':
                    while (i < f.size() && f[i++] != c) {
                    }
                    break;
                case '\\':
                    if (i < f.size()) ++i;
                    break;
                default: break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;  // "0," divides by a thousand
            } else {
                thousandSeps = true;
            }
        }
        if (!n.IsZero()) {
            n.Scale += scaleAdjust;
            // digitCount - decimalPos is the number of decimals in the pattern. With "0," 1234567
            // goes from Scale 7 to 4, keeps four digits and rounds to 1235.
            Round(n, n.Scale + digitCount - decimalPos);
            if (n.IsZero()) {
                // A value that rounds to nothing uses the zero section, so 0.001 with
                // "0.00;-0.00;none" prints "none". That section is measured from the start; the
                // number is zero by then, so neither the scaling nor this switch can happen twice.
                const std::size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        }
        break;
    }

    // Both limits now count places from the decimal point, as digPos does: 1 is the units place, 0
    // the first decimal. Zeros are forced from place firstDigit down to the place just above
    // lastDigit. For "#,##0.00" they are 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = std::max(n.Scale, decimalPos);
    // Positive when the number has more integer digits than the pattern has places for, negative
    // when it has fewer.
    int adjust = n.Scale - decimalPos;
    std::size_t next = 0;  // next stored digit to write

    std::string out;
    // Only the first section shows the minus sign; the others spell their own.
    if (section == 0) AppendSign(out, n);
    bool decimalWritten = false;
    auto writeDigit = [&](char d) {
        out += d;
        // digPos still names the place of the digit just written, so a comma follows when a
        // multiple of three integer digits is left.
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };
    auto takeDigit = [&]() -> char { return next < n.Digits.size() ? n.Digits[next++] : '\0'; };

    std::size_t i = section;
    while (i < f.size() && f[i] != ';') {
        const char c = f[i++];
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // Integer digits beyond the placeholders go before the first one.
            while (adjust > 0) {
                const char d = takeDigit();
                // The stored digits may run out before the integer part does: 1000 holds just "1"
                // with Scale 4.
                writeDigit(d != '\0' ? d : '0');
                --digPos;
                --adjust;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char d;
                // The number has no digit this far left. A place covered by a '0' prints a zero,
                // others print nothing: 7 gives "007" with "000" and "07" with "#00".
                if (adjust < 0) {
                    ++adjust;
                    d = digPos <= firstDigit ? '0' : '\0';
                } else {
                    d = takeDigit();
                    // Past the last stored digit, zeros go on only as far as the last '0' of the
                    // pattern: 1.5 gives "1.50" with "0.00" but "1.5" with "0.##".
                    if (d == '\0' && digPos > lastDigit) d = '0';
                }
                if (d != '\0') writeDigit(d);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point is written if a '0' stands behind it or if digits are left for the '#'
                // places, so 2 with "0.##" prints "2" and not "2.".
                if (lastDigit < 0 || (decimalPos < digitCount && next < n.Digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',': break;
            case '%': out += '%'; break;
            case '\'':
            case '"':
                while (i < f.size() && f[i] != c)
                    out += f[i++];
                if (i < f.size()) ++i;
                break;
            case '\\':
                if (i < f.size()) out += f[i++];
                break;
            default: out += c; break;
        }
    }
    return out;
}

// Exponent patterns such as "0.0E+0" are not supported; such values print in
// the general form rather than as a misleading literal 'E'.
bool HasExponentPattern(std::string_view f) {
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            // Stops on the closing quote, which the loop's own ++i then passes.
            while (++i < f.size() && f[i] != c) {
            }
        } else if (c == '\\') {
            ++i;
        } else if ((c == 'E' || c == 'e') && i + 1 < f.size()) {
            const char next = f[i + 1];
            if (next == '0') return true;
            if ((next == '+' || next == '-') && i + 2 < f.size() && f[i + 2] == '0') return true;
        }
    }
    return false;
}

struct StandardSpec {
    char Letter = 0;  // upper case
    int Precision = -1;
};

// A standard format is one letter and up to a few digits; anything else is custom.
bool ParseStandard(std::string_view pattern, StandardSpec& out) {
    if (pattern.empty()) return false;
    const char c = pattern[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    int precision = -1;
    for (std::size_t k = 1; k < pattern.size(); ++k) {
        if (pattern[k] < '0' || pattern[k] > '9') return false;
        if (precision < 0) precision = 0;
        // Clamped at every digit, so a long run such as "F99999999999" cannot overflow the int.
        precision = std::min(precision * 10 + (pattern[k] - '0'), kMaxPrecision);
    }
    out.Letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    out.Precision = precision;
    return true;
}

void AppendPadded(std::string& out, std::string_view text, long width) {
    // Width counts code points, so Korean text lines up like ASCII.
    long length = 0;
    for (const char ch : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts code
        // points.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++length;
    }
    const long target = width < 0 ? -width : width;
    const std::size_t pad = length < target ? static_cast<std::size_t>(target - length) : 0;
    if (width > 0) out.append(pad, ' ');
    out += text;
    if (width < 0) out.append(pad, ' ');
}

struct Placeholder {
    std::size_t Index = 0;
    long width = 0;
    // A view into the format string, valid as long as that text is.
    std::string_view Pattern;
    std::size_t End = 0;  // one past the closing brace
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "{index[,width][:format]}" starting at the '{' at `start`.
bool ParsePlaceholder(std::string_view f, std::size_t start, Placeholder& ph) {
    std::size_t p = start + 1;
    auto skipSpaces = [&]() {
        while (p < f.size() && f[p] == ' ')
            ++p;
    };
    auto readNumber = [&](std::size_t& value) {
        if (p >= f.size() || !IsDigit(f[p])) return false;
        value = 0;
        while (p < f.size() && IsDigit(f[p])) {
            value = value * 10 + static_cast<std::size_t>(f[p] - '0');
            // Checked inside the loop, before the value can overflow; 999999 is the largest number
            // accepted.
            if (value >= kPlaceholderLimit) return false;
            ++p;
        }
        return true;
    };
    if (!readNumber(ph.Index)) return false;
    skipSpaces();
    if (p < f.size() && f[p] == ',') {
        ++p;
        skipSpaces();
        bool left = false;
        if (p < f.size() && f[p] == '-') {
            left = true;
            ++p;
        }
        std::size_t width = 0;
        if (!readNumber(width)) return false;
        ph.width = left ? -static_cast<long>(width) : static_cast<long>(width);
        skipSpaces();
    }
    if (p < f.size() && f[p] == ':') {
        const std::size_t specStart = ++p;
        while (p < f.size() && f[p] != '}') {
            // An opening brace inside the pattern makes the placeholder malformed. The caller then
            // copies the first brace as text and goes on behind it, so an inner "{0}" still
            // expands.
            if (f[p] == '{') return false;
            ++p;
        }
        ph.Pattern = f.substr(specStart, p - specStart);
    }
    if (p >= f.size() || f[p] != '}') return false;
    ph.End = p + 1;
    return true;
}

}  // namespace

std::string FormatValue(const FormatArg& arg, std::string_view pattern) {
    switch (arg.Kind) {
        case FormatArg::Kind::Bool: return arg.I != 0 ? "True" : "False";
        case FormatArg::Kind::Text: return std::string(arg.S);
        case FormatArg::Kind::Int:
        case FormatArg::Kind::Real: break;
    }
    const bool isReal = arg.Kind == FormatArg::Kind::Real;
    // Infinities and NaN have no decimal digits and must leave before FromReal, which needs a
    // finite value.
    if (isReal && !std::isfinite(arg.D)) {
        if (std::isnan(arg.D)) return "NaN";
        return arg.D < 0 ? "-Infinity" : "Infinity";
    }
    const Decimal n = isReal ? FromReal(arg.D, arg.IsFloat) : FromInt(arg.I);

    StandardSpec standard;
    // An integer's general form is its fixed form with no decimals, which prints all its digits
    // and no exponent.
    if (pattern.empty() || (ParseStandard(pattern, standard) && standard.Letter == 'G')) {
        return isReal ? FormatGeneral(n, arg.IsFloat) : FormatFixed(n, 0, false);
    }
    if (!ParseStandard(pattern, standard)) {
        if (!HasExponentPattern(pattern)) return FormatCustom(n, pattern);
        return isReal ? FormatGeneral(n, arg.IsFloat) : FormatFixed(n, 0, false);
    }
    switch (standard.Letter) {
        case 'F': return FormatFixed(n, standard.Precision < 0 ? 2 : standard.Precision, false);
        case 'N': return FormatFixed(n, standard.Precision < 0 ? 2 : standard.Precision, true);
        case 'D':
            // The precision is a minimum digit count that leaves out the sign, so the minus comes
            // off before padding and returns after it: -42 with "D5" gives "-00042". A real number
            // falls through to the general form.
            if (!isReal) {
                std::string digits = FormatFixed(n, 0, false);
                const bool negative = !digits.empty() && digits[0] == '-';
                if (negative) digits.erase(0, 1);
                const auto width = static_cast<std::size_t>(std::max(standard.Precision, 0));
                if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
                return negative ? "-" + digits : digits;
            }
            break;
        default: break;
    }
    return isReal ? FormatGeneral(n, arg.IsFloat) : FormatFixed(n, 0, false);
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" gives "{0}" and does not expand argument 0.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;  // "{{" and "}}" are literal braces
            i += 2;
            continue;
        }
        if (c == '{') {
            Placeholder ph;
            if (ParsePlaceholder(format, i, ph)) {
                if (ph.Index < args.size()) {
                    AppendPadded(out, FormatValue(args[ph.Index], ph.Pattern), ph.width);
                } else {
                    // Copied from the opening brace to the closing one, so the missing argument
                    // stays visible in the output.
                    out.append(format.substr(i, ph.End - i));
                }
                i = ph.End;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace Engine
