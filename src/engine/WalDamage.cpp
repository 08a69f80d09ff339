// The write-ahead log check (header, frame checksums, frames of the current generation after a
// failing one) and the replay of its whole transactions.
#include "engine/WalDamage.h"

#include <cstdint>
#include <fstream>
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

// What a read of the log finds: its frames of the current generation that pass the checksums,
// in order up to the first that fails, and whether frames of that generation follow it.
struct LogScan {
    std::optional<std::string> headerProblem;
    std::uint32_t pageSize = 0;
    std::vector<std::size_t> soundFrames;  // offsets in the log
    std::size_t generationFrames = 0;      // frames up to the last of the current generation
    std::optional<std::size_t> failing;    // index of the first frame that fails
    bool framesAfterFailing = false;
};

LogScan scanLog(const std::string& bytes) {
    LogScan scan;
    const auto* log = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < kHeaderSize) {
        scan.headerProblem = "log shorter than its header";
        return scan;
    }
    const std::uint32_t magic = bigEndian(log);
    scan.pageSize = bigEndian(log + 8);
    if ((magic != kMagicLittleEndian && magic != kMagicBigEndian) ||
        !validPageSize(scan.pageSize)) {
        scan.headerProblem = "log header unreadable";
        return scan;
    }
    const bool bigEndianWords = magic == kMagicBigEndian;
    Sums sums = addWords({}, log, 24, bigEndianWords);
    if (!(sums == storedSums(log + 24))) {
        scan.headerProblem = "log header checksum wrong";
        return scan;
    }
    const std::size_t frameSize = kFrameHeaderSize + scan.pageSize;
    const auto sameGeneration = [&](const unsigned char* frame) {
        return bigEndian(frame + 8) == bigEndian(log + 16) &&
               bigEndian(frame + 12) == bigEndian(log + 20);
    };
    std::size_t position = 0;
    for (std::size_t offset = kHeaderSize; offset + frameSize <= bytes.size();
         offset += frameSize) {
        const unsigned char* frame = log + offset;
        const bool current = sameGeneration(frame);
        ++position;
        if (current) scan.generationFrames = position;
        if (scan.failing) {
            scan.framesAfterFailing = scan.framesAfterFailing || current;
            continue;
        }
        // The first frame of another generation (left from before the log restarted, or with
        // its header damaged) ends the current one, like a frame that fails its checksum.
        if (!current) {
            scan.failing = scan.soundFrames.size();
            continue;
        }
        Sums next = addWords(sums, frame, 8, bigEndianWords);
        next = addWords(next, frame + kFrameHeaderSize, scan.pageSize, bigEndianWords);
        if (!(next == storedSums(frame + 16))) {
            scan.failing = scan.soundFrames.size();
            continue;
        }
        sums = next;
        scan.soundFrames.push_back(offset);
    }
    return scan;
}

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> walDamage(const std::string& walPath) {
    // A log is a few megabytes at most; a bigger one is read in its first part only by SQLite
    // too, and what cannot be read whole here is left for SQLite to judge.
    const std::optional<std::string> log = readFileBytes(walPath, std::size_t(1) << 30);
    if (!log || log->empty()) return std::nullopt;
    const LogScan scan = scanLog(*log);
    if (scan.headerProblem) return scan.headerProblem;
    if (scan.framesAfterFailing) {
        return "log frame " + std::to_string(*scan.failing + 1) +
               " damaged; later writes would be dropped";
    }
    return std::nullopt;
}

LogReplay replayLog(std::string databaseBytes, const std::string& logBytes) {
    LogReplay replay;
    if (!logBytes.empty()) {
        const LogScan scan = scanLog(logBytes);
        replay.headerBroken = scan.headerProblem.has_value();
        const auto* log = reinterpret_cast<const unsigned char*>(logBytes.data());
        std::size_t applied = 0;
        std::size_t pending = 0;  // sound frames since the last commit frame
        for (std::size_t offset : scan.soundFrames) {
            ++pending;
            const std::uint32_t pagesAfterCommit = bigEndian(log + offset + 4);
            if (pagesAfterCommit == 0) continue;
            // A commit frame: the transaction's frames (this one and the pending before it) are
            // laid over the file in order, and the file takes the size the commit gave it.
            for (std::size_t i = applied; i < applied + pending; ++i) {
                const std::size_t frame = scan.soundFrames[i];
                const std::size_t page = bigEndian(log + frame);
                if (page == 0) continue;
                const std::size_t at = (page - 1) * scan.pageSize;
                if (databaseBytes.size() < at + scan.pageSize)
                    databaseBytes.resize(at + scan.pageSize);
                databaseBytes.replace(at, scan.pageSize, logBytes, frame + kFrameHeaderSize,
                                      scan.pageSize);
            }
            databaseBytes.resize(std::size_t(pagesAfterCommit) * scan.pageSize);
            applied += pending;
            pending = 0;
            ++replay.transactions;
        }
        replay.framesLeft = scan.generationFrames - applied;
    }
    // Bytes 18 and 19 name the journal mode the file reads in; 1 is the plain one.
    if (databaseBytes.size() >= 20) databaseBytes[18] = databaseBytes[19] = 1;
    replay.image = std::move(databaseBytes);
    return replay;
}

}  // namespace engine
