// A recorded attempt at a level: what is needed to play it again (the level, the seed of its
// random draws, the wall clock at its start, the visible area it was laid out for, every input
// with its step) and how it ended (so a playback can prove it ends the same).
//
// The file is text, one record per line, fields split by single spaces, lines ending in "\n"
// (a "\r" before it, left by a tool with other line ends, is read as nothing):
//
//   pipplefox-replay 1                 the format and its version; always the first line
//   game 0.4.0                         the game version that recorded it
//   level 7                            the level number, 1-based
//   seed 1767139200                    the srand48 seed of the level's draws
//   draws 3                            draws the screen it replaced made before the level's
//                                      first step, skipped again on playback (0..1000000)
//   clock 2026-12-24 09:30:00          the local time when the level was opened (a moment of the
//                                      calendar: no 13th month, no 25th hour)
//   visible 720 1280                   the visible area in design units (the board's walls)
//   record nutTotalCount 20            a value of the player record that play reads, as it stood
//   record BombItemEnable3 1           when the level was opened (gold, booster stocks and
//                                      unlocks, the level passed, lives; flags as 0 or 1), one
//                                      line per key of replayRecordKeys(), in that order
//   input 12 down 360 400.5            an input: its step, then down|move|up|cancel X Y, or back
//   input 31 up 360 400.5
//   end won 130 4520 9f3a01c2d4e5b6a7  RESULT STEP SCORE DIGEST: won|lost|left, the step it
//                                      ended in, the score then, the board digest (16 hex digits)
//
// Steps count the game's fixed 1/60 s steps from the one in which the level's scene started
// (step 0). Inputs come in step order, none after the end. Numbers are plain decimals;
// coordinates are written in the shortest form that reads back to the same float. Anything
// else (a missing or repeated line, a line out of place, a bad number, text after the end) is
// refused with the line it is on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputTape.h"

inline constexpr int kReplayFormat = 1;

struct ReplayEnd {
    std::string result;  // "won", "lost", or "left" (the level was left before either)
    std::uint64_t step = 0;
    int score = 0;
    std::uint64_t digest = 0;

    bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
    std::string gameVersion;
    int level = 1;
    long seed = 0;
    int skippedDraws = 0;
    std::array<int, 6> clock{};  // year, month, day, hour, minute, second
    float visibleWidth = 0;
    float visibleHeight = 0;
    // The record values of replayRecordKeys(), in that order.
    std::vector<std::int32_t> recordValues;
    std::vector<engine::TapedInput> inputs;  // steps from the start of the level
    ReplayEnd end;

    bool operator==(const Replay&) const = default;
};

// The keys of the player record whose values change how a level plays: the gold and the booster
// stocks a level spends, the unlocks and the level passed that decide which boosters it offers,
// and the lives the pause dialog's quit and retry weigh. Flags are kept as 0 and 1.
const std::vector<std::string>& replayRecordKeys();

std::string writeReplay(const Replay& replay);

struct ReplayReading {
    std::optional<Replay> replay;
    std::string problem;  // one line on why the text is refused
};
ReplayReading readReplay(std::string_view text);
