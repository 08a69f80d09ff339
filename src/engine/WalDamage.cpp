// The write-ahead log check: header, frame checksums, and frames of the current generation
// after a failing one.
#include "engine/WalDamage.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// Reads the whole log into memory and walks it with one offset in two passes. The header comes
// first: its magic picks the byte order of the checksum words, and its page size sets the frame
// length. The first pass carries the running sums from the header through each frame and stops at
// the first whose salts or checksum do not match. The second looks beyond that frame for one with
// the header's salts, and finding one is reported as damage.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

std::uint32_t littleEndian(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
           std::uint32_t(p[0]);
}

// SQLite's log checksum: two running sums over pairs of 32-bit words.
struct Sums {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    bool operator==(const Sums&) const = default;
};

// Continues from the sums passed in, so calls chain. s1 takes in the s0 just updated: from zero,
// words 1 and 2 give s0 = 1 and s1 = 3. Overflow wraps, being unsigned.
Sums addWords(Sums sums, const unsigned char* p, std::size_t size, bool bigEndianWords) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint32_t x0 = bigEndianWords ? bigEndian(p + i) : littleEndian(p + i);
        const std::uint32_t x1 = bigEndianWords ? bigEndian(p + i + 4) : littleEndian(p + i + 4);
        sums.s0 += x0 + sums.s1;
        sums.s1 += x1 + sums.s0;
    }
    return sums;
}

Sums storedSums(const unsigned char* p) {
    return {bigEndian(p), bigEndian(p + 4)};
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, but 1000 & 999 is 992.
bool validPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

std::optional<std::string> walDamage(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> log((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    if (log.empty()) return std::nullopt;
    if (log.size() < kHeaderSize) return "log shorter than its header";
    const unsigned char* header = log.data();
    const std::uint32_t magic = bigEndian(header);
    const std::uint32_t pageSize = bigEndian(header + 8);
    if ((magic != kMagicLittleEndian && magic != kMagicBigEndian) || !validPageSize(pageSize)) {
        return "log header unreadable";
    }
    const bool bigEndianWords = magic == kMagicBigEndian;
    Sums sums = addWords({}, header, 24, bigEndianWords);
    if (!(sums == storedSums(header + 24))) return "log header checksum wrong";

    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    const auto sameGeneration = [&](const unsigned char* frame) {
        return bigEndian(frame + 8) == bigEndian(header + 16) &&
               bigEndian(frame + 12) == bigEndian(header + 20);
    };
    std::size_t offset = kHeaderSize;
    for (; offset + frameSize <= log.size(); offset += frameSize) {
        const unsigned char* frame = log.data() + offset;
        if (!sameGeneration(frame)) break;
        // Only the frame header's first 8 bytes and the page are summed; the salts and stored sums
        // between them are left out.
        Sums next = addWords(sums, frame, 8, bigEndianWords);
        next = addWords(next, frame + kFrameHeaderSize, pageSize, bigEndianWords);
        if (!(next == storedSums(frame + 16))) break;
        sums = next;
    }
    // Counted from zero: with 4096-byte pages a frame takes 4120 bytes, so stopping at offset 8272
    // gives 2, reported as frame 3.
    const std::size_t failing = (offset - kHeaderSize) / frameSize;
    for (offset += frameSize; offset + frameSize <= log.size(); offset += frameSize) {
        if (sameGeneration(log.data() + offset)) {
            return "log frame " + std::to_string(failing + 1) +
                   " damaged; later writes would be dropped";
        }
    }
    return std::nullopt;
}

}  // namespace engine
