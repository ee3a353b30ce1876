#pragma once
// Floating-point std::to_chars / std::from_chars, also for a standard library that
// lacks them (emscripten 3.1.6's libc++ 13 has only the integer ones). The web build
// uses the Portable versions; elsewhere these forward to the standard library. Both
// give the same text: the tests compare them.
#include <charconv>

namespace Engine {

/// The shortest text that reads back as `value`, fixed or scientific, whichever is
/// shorter (fixed on a tie): std::to_chars(first, last, value).
std::to_chars_result ToChars(char* first, char* last, double value);
/// The shortest digits in scientific form ("1.5e+02"), at the precision of the type:
/// std::to_chars(first, last, value, std::chars_format::scientific).
std::to_chars_result ToCharsScientific(char* first, char* last, double value);
std::to_chars_result ToCharsScientific(char* first, char* last, float value);
/// A decimal number, as std::from_chars(first, last, value) reads it: an optional
/// '-', digits with an optional point and exponent, or inf / nan; no space, no '+'.
/// Out of range (too large, or a non-zero value that rounds to zero) leaves `value`.
std::from_chars_result FromChars(const char* first, const char* last, double& value);

namespace Portable {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToCharsScientific(char* first, char* last, double value);
std::to_chars_result ToCharsScientific(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace Portable

}  // namespace Engine
