// Numbers to and from text as std::from_chars and std::to_chars do them (the C locale, no
// leading space or '+', the shortest text that reads back the same), for floating point too:
// the browser's C++ library has only the whole-number ones, so there the floating-point ones are
// made from strtod and printf with the same results.
#pragma once

#include <charconv>
#include <type_traits>

namespace engine {

std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return floatFromChars(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);

// The same made from strtod and printf, which the browser build uses; built everywhere, so the
// desktop's tests hold them to the standard library's answers.
namespace printfFloats {
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
}  // namespace printfFloats

}  // namespace engine
