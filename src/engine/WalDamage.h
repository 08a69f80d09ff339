// Finds damage in a SQLite write-ahead log that SQLite itself would pass over in silence, and
// reads the log's whole transactions without SQLite (for a disk that refuses SQLite's -shm, and
// for a log too damaged to hand to SQLite).
//
// SQLite replays a log up to its first frame that fails the log's checksums and drops the rest
// without a word, so a flipped bit in an early frame loses every later write that was already
// acknowledged. Here a log counts as damaged when its header is broken, or when a frame of the
// current generation (same salts as the header) follows the first failing frame: such a frame
// was written after the failing one, so writes that had committed are being dropped.
//
// A failing frame with nothing of its generation after it is what a process killed part-way
// through a write leaves behind (that write never returned), so it is not damage. The same
// shape cannot be told apart from damage to the frames of the newest transaction; that one
// transaction stays undetected. This holds because the store never leaves frames in the log that
// a checkpoint already copied into the database (every checkpoint truncates the log): replaying
// a cut or partly damaged log then lays only pages newer than the file's over it, never older.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Why the log at walPath drops committed writes, or nothing when it is whole, empty or absent.
std::optional<std::string> walDamage(const std::string& walPath);

// The database file's bytes with the log's whole transactions laid over them, as SQLite would
// read them, in the plain (rollback) journal mode so the image opens without its log.
struct LogReplay {
    std::string image;
    int transactions = 0;        // whole transactions of the current generation applied
    std::size_t framesLeft = 0;  // frames after the last one applied, up to the generation's last
    bool headerBroken = false;   // a log was there but its header does not hold
};
LogReplay replayLog(std::string databaseBytes, const std::string& logBytes);

// The file's bytes, or nothing when it cannot be read; at most maxBytes (a bigger file reads as
// unreadable).
std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes);

}  // namespace engine
