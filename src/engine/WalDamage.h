// Finds damage in a SQLite write-ahead log that SQLite itself would pass over in silence.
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
// transaction stays undetected.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Why the log at walPath drops committed writes, or nothing when it is whole, empty or absent.
std::optional<std::string> walDamage(const std::string& walPath);

}  // namespace engine
