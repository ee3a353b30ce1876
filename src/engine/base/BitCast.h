#pragma once
// std::bit_cast, also for a standard library that lacks it (emscripten 3.1.6's
// libc++ 13): the compiler's builtin does the same there.
#include <type_traits>
#if !defined(__EMSCRIPTEN__)
#include <bit>
#endif

namespace Engine {

/// The bits of `from` read as a `To` of the same size.
template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast needs trivially copyable types");
#if defined(__EMSCRIPTEN__)
    return __builtin_bit_cast(To, from);
#else
    return std::bit_cast<To>(from);
#endif
}

}  // namespace Engine
