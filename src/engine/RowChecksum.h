// The checksum every row of the settings store carries, so a value or key name that changed on
// disk (SQLite keeps no checksums of its own pages) is caught instead of read as saved progress.
//
// The rule, kept in this one place: CRC-32 (the zlib polynomial) over the row's name, type and
// value, each as its storage class (one byte) and its bytes (a length first for text and blobs,
// an integer as 8 bytes little-endian, a real as the 8 bytes of its double). CRC-32 catches
// every single-bit flip and every burst of up to 32 bits.
//
// The store never computes it in C++: it registers row_checksum(name, type, value) on each
// connection and lets SQL fill and compare the column, so a set, an addition and a check all
// use the same rule.
#pragma once

#include <cstddef>
#include <cstdint>

struct sqlite3;

namespace engine {

// Registers row_checksum(name, type, value) -> integer on db; returns an SQLite result code.
int addRowChecksumFunction(sqlite3* db);

// CRC-32 of bytes, continuing from crc (0 to start).
std::uint32_t crc32(std::uint32_t crc, const void* bytes, std::size_t size);

}  // namespace engine
