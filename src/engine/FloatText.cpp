// Floating-point text: the standard library's where it has them, else strtod and printf.
#include "engine/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

// strtod reads more than from_chars: leading space, a '+', and hexadecimal after "0x", of which
// from_chars reads only the "0".
template <class T, class Read>
std::from_chars_result readFloat(const char* first, const char* last, T& value, Read read) {
    // The empty test comes first, because *first may not be read when the range holds nothing.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, std::errc::invalid_argument};
    // strtod needs a terminating null, which the caller's range need not have, so it reads a copy.
    std::string text(first, last);
    const size_t sign = text[0] == '-' ? 1 : 0;
    // "-0x1F" is cut to "-0", so it parses as minus zero and ptr ends at the x, two characters in.
    // The | 0x20 makes a capital X match too.
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] | 0x20) == 'x')
        text.resize(sign + 1);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
    // would be blamed on this number.
    errno = 0;
    const T parsed = read(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    // Out of range, ptr still moves past the number while value keeps what it held, as with
    // from_chars.
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc()};
}

// The shortest of printf's %g texts that reads back as the same number.
template <class T, class Read>
std::to_chars_result writeFloat(char* first, char* last, T value, int maxDigits, Read read) {
    char text[64];
    int length = 0;
    // 0.25 gives "0.2" with one digit, which reads back as another number, then "0.25" with two,
    // which ends the loop. A NaN equals nothing, even itself, so it goes through every digit count
    // and keeps the last text.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (read(text, nullptr) == value) break;
    }
    // Nothing is written unless the whole text fits, and no terminating null is added.
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

double readDouble(const char* text, char** end) {
    return std::strtod(text, end);
}
float readFloat32(const char* text, char** end) {
    return std::strtof(text, end);
}

}  // namespace

namespace printfFloats {
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return readFloat(first, last, value, readDouble);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return readFloat(first, last, value, readFloat32);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    // 17 significant digits are enough for any finite double to read back the same.
    return writeFloat(first, last, value, 17, readDouble);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    // 9 digits do for a float. Reading back as a float keeps 0.1f short: widened to double it is
    // about 0.1000000015, yet "0.1" already gives the same float.
    return writeFloat(first, last, value, 9, readFloat32);
}
}  // namespace printfFloats

#if defined(__cpp_lib_to_chars)
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
#else
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return printfFloats::fromChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return printfFloats::fromChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return printfFloats::toChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return printfFloats::toChars(first, last, value);
}
#endif

}  // namespace engine
