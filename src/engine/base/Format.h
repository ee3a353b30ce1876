#pragma once
// Composite formatting in the .NET style the game's texts use: "{0}", "{1:N0}",
// "{0:F0}", "{0:0.##}", "{0}/{1}". Placeholders are numbered; "{{" and "}}" are
// literal braces. A placeholder whose index has no argument is kept as written.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// One argument of a composite format: an integer, a real number, a bool or text.
class FormatArg {
public:
    enum class Kind { Int, Real, Bool, Text };

    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
        : Kind(Kind::Int), I(static_cast<std::int64_t>(v)) {}  // NOLINT
    template <typename T>
    requires std::is_enum_v<T> FormatArg(T v) : Kind(Kind::Int), I(static_cast<std::int64_t>(v)) {}  // NOLINT
    FormatArg(float v) : Kind(Kind::Real), D(v), IsFloat(true) {}                                    // NOLINT
    FormatArg(double v) : Kind(Kind::Real), D(v) {}                                                  // NOLINT
    FormatArg(bool v) : Kind(Kind::Bool), I(v ? 1 : 0) {}                                            // NOLINT
    FormatArg(std::string_view v) : Kind(Kind::Text), S(v) {}                                        // NOLINT
    FormatArg(const std::string& v) : Kind(Kind::Text), S(v) {}                                      // NOLINT
    FormatArg(const char* v) : Kind(Kind::Text), S(v ? v : "") {}                                    // NOLINT

    Kind Kind;
    std::int64_t I = 0;
    double D = 0.0;
    std::string_view S;
    /// The real number came from a float: general formatting prints it with float
    /// precision, so 0.1f shows as "0.1" and not "0.10000000149011612".
    bool IsFloat = false;
};

/// Formats one value with a .NET-style format string: "" (general), "N0".."N9"
/// (grouped thousands), "F0".."F9" (fixed), "D0".."D9" (integers padded with
/// zeros), or a custom pattern of '0', '#', '.', ',', '%', quotes and ';' sections
/// such as "0.##". Rounding is half away from zero, as .NET does, applied to the
/// shortest decimal form of the number (so 2.675 with "F2" gives "2.68"). Zero never
/// shows a minus sign. Other standard letters and exponent patterns ("0.0E+0") fall
/// back to the general form; bools and text ignore the format.
std::string FormatValue(const FormatArg& arg, std::string_view pattern);

/// Expands a composite format string with placeholders "{index[,width][:format]}".
/// A positive width pads on the left, a negative one on the right (counted in code
/// points). A malformed placeholder or a stray brace is copied as written.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
    return FormatComposite(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace Engine
