// The replay text: every kind of input and end written and read back unchanged, and each way a
// file can be broken refused with the line it is on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "play/rules/BoardDigest.h"
#include "play/rules/Rand48.h"
#include "play/rules/ReplayFile.h"

namespace {

using Kind = engine::TapedInput::Kind;

// The reference replay behind kSampleText. The two must be changed together, as the tests compare
// them in both directions.
Replay sample() {
    Replay r;
    r.gameVersion = "0.1.0";
    r.level = 42;
    r.seed = 1777627800;
    r.skippedDraws = 3;
    r.clock = {2026, 5, 1, 9, 30, 0};
    r.visibleWidth = 720;
    r.visibleHeight = 1280;
    // These have no names here and pair with the record lines by position: 20 is nutTotalCount, 3
    // is passLevel, and 9999, the twelfth, is BombCount5. A value inserted in the middle would
    // shift all those after it.
    r.recordValues = {20, 3, 5, 1, 0, 2, 1, 0, 0, 4, 1, 9999, 1, 0, 0};
    // Steps may repeat but not fall, so a press and its release can share step 1. The fractions
    // and the tiny 1e-7f check that a float's text reads back to exactly the same float, and the
    // negative x that a point may lie outside the visible area.
    r.inputs = {{1, Kind::Down, {360, 640}},         {1, Kind::Up, {360, 640}},
                {20, Kind::Down, {103.25f, 960.5f}}, {21, Kind::Move, {0.1f, 1e-7f}},
                {25, Kind::Cancel, {-3, 1279.99f}},  {30, Kind::Back, {}}};
    // Result, step, score and board digest, in the order of the end line. The step must not be
    // lower than that of the last input, here 30.
    r.end = {"lost", 900, 12340, 0x9f3a01c2d4e5b6a7ull};
    return r;
}

const char* const kSampleText =
    "pipplefox-replay 1\n"
    "game 0.1.0\n"
    "level 42\n"
    "seed 1777627800\n"
    "draws 3\n"
    "clock 2026-05-01 09:30:00\n"
    "visible 720 1280\n"
    "record nutTotalCount 20\n"
    "record passLevel 3\n"
    "record lifeCount 5\n"
    "record BombCount 1\n"
    "record BombItemEnable 0\n"
    "record BombCount2 2\n"
    "record BombItemEnable2 1\n"
    "record BombCount3 0\n"
    "record BombItemEnable3 0\n"
    "record BombCount4 4\n"
    "record BombItemEnable4 1\n"
    "record BombCount5 9999\n"
    "record BombItemEnable5 1\n"
    "record BombCount6 0\n"
    "record BombItemEnable6 0\n"
    "input 1 down 360 640\n"
    "input 1 up 360 640\n"
    "input 20 down 103.25 960.5\n"
    "input 21 move 0.1 1e-07\n"
    "input 25 cancel -3 1279.99\n"
    "input 30 back\n"
    "end lost 900 12340 9f3a01c2d4e5b6a7\n";

// Writer and reader are each held against the fixed text, so a mistake they share cannot cancel
// out as it could in a plain round trip.
TEST(ReplayFile, WritesTheDocumentedLinesAndReadsThemBack) {
    EXPECT_EQ(writeReplay(sample()), kSampleText);
    const ReplayReading reading = readReplay(kSampleText);
    // Must stop the test on failure, since the next line dereferences the replay; the reader's
    // reason is printed with it.
    ASSERT_TRUE(reading.replay) << reading.problem;
    EXPECT_EQ(*reading.replay, sample());
}

// A replay that went through a tool with Windows line ends plays the same.
TEST(ReplayFile, ReadsLinesEndedWithCarriageReturns) {
    std::string text;
    // Puts one carriage return before each line feed. Only that one belongs to the line end: the
    // refusal test has a line with two, and the extra one counts as a control character.
    for (char c : std::string(kSampleText))
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ReplayReading reading = readReplay(text);
    ASSERT_TRUE(reading.replay) << reading.problem;
    EXPECT_EQ(*reading.replay, sample());
}

// Each case breaks one thing and expects the full message, which also fixes which check comes
// first. A tab in the level line is reported as a control character, not as a bad level, and an
// unknown format is refused before the rest is judged, naming the game version if there is one.
TEST(ReplayFile, RefusesBrokenFilesNamingTheLine) {
    const std::string text = kSampleText;
    // The first 22 lines, up to the inputs, from which the cases cut off files that stop or go
    // wrong within the head.
    const std::string head = text.substr(0, text.find("input 1 down"));
    const std::string end = "end lost 900 12340 9f3a01c2d4e5b6a7\n";
    // Changes the first match only, in a fresh copy. `from` has to occur in the sample: if it does
    // not, find returns npos and replace throws instead of giving an unbroken file.
    auto replaced = [&](std::string_view from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {"", "not a pipplefox replay"},
        {"\x89PNG\r\n\x1a\n", "not a pipplefox replay"},
        {text.substr(0, text.size() - 1), "line 29: the line is cut short (no line end)"},
        {text.substr(0, text.find("input 20")), "the replay ends before its \"end\" line"},
        {head.substr(0, head.find("clock")), "the replay ends before its \"clock\" line"},
        {replaced("pipplefox-replay 1", "pipplefox-replay 7"),
         "recorded in replay format 7 by pipplefox 0.1.0; this game plays format 1"},
        {"pipplefox-replay x\n", "recorded in replay format x; this game plays format 1"},
        {replaced("draws 3", "draws -1"), "line 5: the draws want a count from 0 to 1000000"},
        {replaced("draws 3\n", ""), "line 5: \"draws\" expected"},
        {replaced("record nutTotalCount 20", "record nutTotalCount lots"),
         "line 8: the record value is not a number"},
        {replaced("record passLevel 3", "record GameKey 3"),
         "line 9: the record value \"passLevel\" expected"},
        {head.substr(0, head.find("record")) + "input 1 down 360 640\n",
         "line 8: \"record\" expected"},
        {replaced("level 42", "level 0"), "line 3: the level must be a number from 1"},
        {replaced("seed 1777627800", "seed now"), "line 4: the seed is not a number"},
        {replaced("09:30:00", "9h30"), "line 6: the clock wants YYYY-MM-DD HH:MM:SS"},
        {replaced("2026-05-01 09:30:00", "2026-13-45 25:61:61"),
         "line 6: the clock 2026-13-45 25:61:61 is no moment of the calendar"},
        {replaced("2026-05-01 09:30:00", "2026-02-29 09:30:00"),
         "line 6: the clock 2026-02-29 09:30:00 is no moment of the calendar"},
        {replaced("2026-05-01 09:30:00", "2026-05-01 09:30:-1"),
         "line 6: the clock 2026-05-01 09:30:-1 is no moment of the calendar"},
        {replaced("pipplefox-replay 1", "pipplefox-replay " + std::string(1 << 20, '9')),
         "recorded in replay format \"" + std::string(32, '9') +
             "\"... (1048576 bytes) by pipplefox 0.1.0; this game plays format 1"},
        {replaced("visible 720 1280", "visible 720"), "line 7: \"visible\" wants 2 values"},
        {replaced("visible 720 1280", "visible 720 -1"),
         "line 7: the visible area wants two sizes"},
        {replaced("game 0.1.0\n", ""), "line 2: \"game\" expected"},
        {replaced("game 0.1.0\n", "game 0.1.0\r\r\n"),
         "line 2: the line holds a control character"},
        {replaced("level 42", "level\t42"), "line 3: the line holds a control character"},
        {replaced("input 20 down", "input 0 down"), "line 25: the steps go backwards"},
        {replaced("input 21 move 0.1", "input 21 move nan"), "line 26: a touch wants a point X Y"},
        {replaced("input 21 move 0.1", "input 21 move 1e39"), "line 26: a touch wants a point X Y"},
        {replaced("input 25 cancel -3 1279.99", "input 25 cancel -3"),
         "line 27: a touch wants a point X Y"},
        {replaced("input 30 back", "input 30 back 1 2"), "line 28: \"back\" takes no point"},
        {replaced("input 30 back", "input 30 jump"), "line 28: unknown input \"jump\""},
        {replaced("input 30 back", "input x back"), "line 28: the step is not a number"},
        {replaced("input 30 back", "tap 30 1 2"), "line 28: \"input\" or \"end\" expected"},
        {replaced("end lost", "end drawn"), "line 29: the result must be won, lost or left"},
        {replaced("end lost 900", "end lost 29"), "line 29: the steps go backwards"},
        {replaced("12340", "-5"), "line 29: the score is not a number"},
        {replaced("9f3a01c2d4e5b6a7", "9f3a"), "line 29: the board digest wants 16 hex digits"},
        {replaced("9f3a01c2d4e5b6a7", "9f0o89e8u1l5d4cA"),
         "line 29: the board digest wants 16 hex digits"},
        {text + end, "line 30: nothing may follow the \"end\" line"},
        {replaced("input 1 up 360 640", "input 1 up 360  640"),
         "line 24: a touch wants a point X Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const ReplayReading reading = readReplay(c.text);
        // A refused file must give no replay at all, not even the part read before the broken
        // line.
        EXPECT_FALSE(reading.replay);
        EXPECT_EQ(reading.problem, c.problem);
    }
}

// The same bubble in the first and in the last cell must give different digests, so the digest
// depends on where a bubble is and takes in the grid's far corner.
TEST(BoardDigest, EveryCellCounts) {
    BoardCells empty, one, other;
    one.set({0, 0}, BUBBLE_COLOR(1));
    other.set({kGridRows - 1, kGridCols - 1}, BUBBLE_COLOR(1));
    EXPECT_NE(boardDigest(empty), boardDigest(one));
    EXPECT_NE(boardDigest(one), boardDigest(other));
    // Built separately from `one`, so equal digests must come from equal cells and not from the
    // object itself.
    BoardCells same;
    same.set({0, 0}, BUBBLE_COLOR(1));
    EXPECT_EQ(boardDigest(one), boardDigest(same));
}

// The generator's arithmetic against libc's own lrand48.
TEST(Rand48, StepsAsLibcDrawsAndCountsTheDrawsBetween) {
    unsigned short seed[3] = {0x330e, 0xabcd, 0x1234};
    seed48(seed);
    // The same 48-bit state as the array above, whose element 0 holds the lowest 16 bits: 0x1234,
    // 0xabcd and 0x330e from the top down.
    const std::uint64_t start = 0x1234abcd330eull;
    for (int draws : {0, 1, 2, 17, 1000}) {
        SCOPED_TRACE(draws);
        // Needed in each round, because reading the state below overwrites the generator with
        // zeros.
        seed48(seed);
        for (int i = 0; i < draws; ++i) lrand48();
        unsigned short scratch[3] = {0, 0, 0};
        // The state is read through seed48, which returns a pointer to the state it has just
        // replaced. The scratch array is only there because the call needs a new state to set.
        const unsigned short* now = seed48(scratch);
        const std::uint64_t state =
            std::uint64_t(now[0]) | std::uint64_t(now[1]) << 16 | std::uint64_t(now[2]) << 32;
        EXPECT_EQ(rand48After(start, draws), state);
        // The inverse of the line before: from the two states alone the number of draws is found
        // again, with 0 for equal states.
        EXPECT_EQ(rand48DrawsBetween(start, state), draws);
    }
    // A generator seeded again is not some draws further on.
    EXPECT_EQ(rand48DrawsBetween(start, 12345), std::nullopt);
}

}  // namespace
