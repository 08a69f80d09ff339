// The row checksum of the settings store: CRC-32 over name, type and value, as an SQL function.
#include "engine/store/RowChecksum.h"

#include <sqlite3.h>

#include <array>
#include <cstring>

namespace engine {
namespace {

// Each entry is the CRC-32 of one byte value, worked out bit by bit with the reflected polynomial.
// For n = 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

// Fixes the byte order, low byte first, so a file moved between machines keeps valid checksums.
std::uint32_t addLittleEndian(std::uint32_t crc, std::uint64_t word) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    return crc32(crc, bytes, sizeof bytes);
}

// The storage class goes in first, so integer 1, real 1.0 and text "1" give different input.
std::uint32_t addValue(std::uint32_t crc, sqlite3_value* value) {
    const int storage = sqlite3_value_type(value);
    const unsigned char tag = static_cast<unsigned char>(storage);
    crc = crc32(crc, &tag, 1);
    switch (storage) {
        case SQLITE_INTEGER:
            return addLittleEndian(crc, static_cast<std::uint64_t>(sqlite3_value_int64(value)));
        case SQLITE_FLOAT: {
            const double real = sqlite3_value_double(value);
            std::uint64_t bits = 0;
            std::memcpy(&bits, &real, sizeof bits);
            return addLittleEndian(crc, bits);
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // Blob access reads the bytes as stored, with no text conversion.
            const void* bytes = sqlite3_value_blob(value);
            const int size = sqlite3_value_bytes(value);
            // The length goes before the bytes, so "ab","c" and "a","bc" do not feed the same
            // stream. An empty blob may come as a null pointer, which the zero size keeps from
            // being read.
            crc = addLittleEndian(crc, static_cast<std::uint64_t>(size));
            return crc32(crc, bytes, static_cast<std::size_t>(size));
        }
        default:
            return crc;
    }
}

// Chains the arguments in order; changing that order or the byte layout would make every stored
// row fail its check.
void rowChecksum(sqlite3_context* context, int count, sqlite3_value** values) {
    std::uint32_t crc = 0;
    for (int i = 0; i < count; ++i) crc = addValue(crc, values[i]);
    sqlite3_result_int64(context, crc);
}

}  // namespace

// The inversions on entry and exit cancel between calls, so a value fed in pieces gives the same
// result as in one run. Start with 0.
std::uint32_t crc32(std::uint32_t crc, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// Needed on every connection before any SQL naming row_checksum is prepared; connect() calls it
// right after opening.
int addRowChecksumFunction(sqlite3* db) {
    return sqlite3_create_function_v2(db, "row_checksum", 3,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, rowChecksum, nullptr, nullptr, nullptr);
}

}  // namespace engine
