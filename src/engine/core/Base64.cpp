// Base64 encoding and decoding.
#include "engine/core/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// Converts between raw bytes and base64 text by shifting three bytes or four characters through a
// 24-bit group. The encoder indexes this alphabet directly and the decoder uses a reverse table
// built from it, so the two directions cannot disagree. Decoding is one pass that returns nothing,
// not even the part already decoded, when it meets bad input.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> table{};
    // -1 marks a byte outside the alphabet; 0 cannot, as it is the value of 'A'.
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}
constexpr std::array<std::int8_t, 256> kReverse = makeReverse();

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::string> base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;    // sextets gathered in the current quantum
    int padding = 0;  // '=' seen; after one only padding and blanks may follow
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            // Padding may only complete a group of two or three characters: "QQ==" passes, but a
            // third '=' there, or one after a full group (count is 0 again), fails.
            if (count < 2 || count + padding >= 4) return std::nullopt;
            ++padding;
            continue;
        }
        const std::int8_t value = kReverse[static_cast<unsigned char>(c)];
        if (value < 0 || padding > 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<char>((bits >> 16) & 0xFF));
            out.push_back(static_cast<char>((bits >> 8) & 0xFF));
            out.push_back(static_cast<char>(bits & 0xFF));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) return std::nullopt;
    if (count == 2) out.push_back(static_cast<char>((bits >> 4) & 0xFF));
    // Three sextets hold 18 bits: the top 16 make two bytes and the low two are dropped, so "TWE"
    // gives 77 and 97, "Ma".
    if (count == 3) {
        out.push_back(static_cast<char>((bits >> 10) & 0xFF));
        out.push_back(static_cast<char>((bits >> 2) & 0xFF));
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t bits = (static_cast<unsigned char>(bytes[i]) << 16) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                   static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(bits >> shift) & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return out;
    // The remaining bytes go to the top of the group, so the shifts match a full one: "M" (77)
    // gives indexes 19 and 16, "TQ==".
    std::uint32_t bits = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) bits |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(bits >> 18) & 63]);
    out.push_back(kAlphabet[(bits >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(bits >> 6) & 63] : '=');
    out.push_back('=');
    return out;
}

}  // namespace engine
