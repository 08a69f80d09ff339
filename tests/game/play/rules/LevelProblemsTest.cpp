// What is wrong with a level as written: each reading error and warning of a small level text
// with its exact message, the gaps in a pack's numbers, the first row in view when a level
// starts, and the game's own levels, which have none of these.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Plist.h"
#include "game/play/PlayFieldFixture.h"
#include "play/rules/LevelFile.h"
#include "play/rules/LevelProblems.h"
#include "support/TestSupport.h"

namespace {

using playtest::levelPlist;
using Rows = std::vector<std::vector<std::string>>;

// `top` over full rows of violet up to ten rows: tall enough that level 1 starts with two rows
// in view, as the game's own first level does, so only the rows under test have problems.
Rows overFullRows(Rows top) {
    while (top.size() < 10) top.push_back(std::vector<std::string>(10, "#1"));
    // A `top` of ten rows or more comes back as it was given, so callers can add rows afterwards
    // to build taller boards.
    return top;
}

// A row of ten violet cells with `value` in cell 0.
std::vector<std::string> firstCell(std::string value) {
    // The leading # makes levelPlist write the cell as an <integer> element, which is the form
    // withRawFirstCell searches for.
    std::vector<std::string> row(10, "#1");
    row[0] = std::move(value);
    return row;
}

// Keeps the order and the full wording, so comparing two lists also catches a problem that is
// extra, missing or out of place.
std::vector<std::string> texts(const std::vector<LevelProblem>& problems) {
    std::vector<std::string> out;
    for (const LevelProblem& p : problems) out.push_back(p.text());
    return out;
}

// A level file's text with `raw` as its first row's cell 0.
std::string withRawFirstCell(const std::string& raw) {
    // Rows of violet all contain the same text for cell 0; find stops at the first, which belongs
    // to arry0. If levelPlist wrote cells in another form, find would return npos and replace
    // would throw.
    std::string text = levelPlist(overFullRows({firstCell("#1")}));
    const std::string cell0 = "<key>arr0</key><integer>1</integer>";
    text.replace(text.find(cell0), cell0.size(), "<key>arr0</key>" + raw);
    return text;
}

const char* const kValues = " (a cell holds -1 for none, 0 to 7, or 12 to 20)";
// Matches the board of three full rows at level 1: arry0 to arry2 all lie above arry8, so all 30
// bubbles are hidden and no row is in view.
const char* const kHidden =
    "starts mostly hidden under the top bar: 30 of its 30 bubbles are above arry8, the first row "
    "in view when level 1 starts, and 0 of its rows are in view (the game's own levels show two "
    "or more)";
// The place is arr3 because the case that expects this text puts its #20 in the fourth cell of row
// 0.
const char* const kStone =
    "arry0.arr3: a stone in the top row never falls (the game never puts one there): only a bomb, "
    "a line bomb, a rainbow group or a liquid's repaint of the row takes it away";

// Each text has one thing wrong, or nothing, and both lists are compared whole, so an empty list
// means that no such problem may appear. Values are quoted as written, not as the number they
// would be read as: 99999999999 appears in full, while a text of more than 16 characters is cut
// there and ends in dots.
TEST(LevelProblems, EachReadingProblemIsReportedWithItsPlace) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    Rows longRow = overFullRows({});
    longRow[3].resize(12, "#2");
    // Rows and cells are read by count: a dictionary of n keys is read as numbers 0 to n-1. Eleven
    // rows with the last renamed from arry10 to arry11 still count as 11 keys, so arry11 is never
    // reached.
    Rows rowSkipped = overFullRows({});
    rowSkipped.push_back(std::vector<std::string>(10, "#1"));
    // Ten keys are left once arr10 is added, so arr0 to arr9 are read: arr10 is reported as never
    // read, and the absent arr9 as a cell without a value. One gap thus gives an error and a
    // warning.
    Rows cellSkipped = overFullRows({});
    cellSkipped[0].pop_back();  // arr0..arr8, then arr10 below
    std::string skippedCell = levelPlist(cellSkipped);
    // The first closing tag is that of arry0, as the row dictionaries are nested in the root.
    // Replacing zero characters there inserts the new key at the end of that row.
    skippedCell.replace(skippedCell.find("</dict>"), 0, "<key>arr10</key><integer>2</integer>");
    std::string skippedRow = levelPlist(rowSkipped);
    const std::string lastRow = "<key>arry10</key>";
    skippedRow.replace(skippedRow.find(lastRow), lastRow.size(), "<key>arry11</key>");
    // Row 0's bubbles hold the rows below; a row below an empty one hangs from nothing.
    Rows loose = overFullRows({});
    // Row 9 is emptied and a full row 10 added below it, so ten bubbles have no path to the top
    // row: the first one named and 9 more. Row 8 stays in view beside row 10, which keeps the
    // warning about hidden boards away.
    loose[9].assign(10, "#-1");
    loose.push_back(std::vector<std::string>(10, "#2"));
    Rows emptyTop = overFullRows({});
    // With nothing in arry0 the 90 bubbles of the nine rows below are all loose, which the message
    // words as one and 89 more.
    emptyTop[0].assign(10, "#-1");
    const Case cases[] = {
        {"unknown value",
         levelPlist(overFullRows({firstCell("#42")})),
         {std::string("arry0.arr0: unknown cell value 42") + kValues},
         {}},
        {"a special shot's number",
         levelPlist(overFullRows({firstCell("#8"), firstCell("11")})),
         {std::string("arry0.arr0: unknown cell value 8") + kValues,
          std::string("arry1.arr0: unknown cell value 11") + kValues},
         {}},
        {"a negative other than -1",
         levelPlist(overFullRows({firstCell("#-2")})),
         {std::string("arry0.arr0: unknown cell value -2") + kValues},
         {}},
        {"past int's range, as written",
         levelPlist(overFullRows({firstCell("99999999999"), firstCell("123456789012345678901")})),
         {std::string("arry0.arr0: unknown cell value 99999999999") + kValues,
          std::string("arry1.arr0: unknown cell value 1234567890123456...") + kValues},
         {}},
        {"a word",
         levelPlist(overFullRows({firstCell("red")})),
         {"arry0.arr0: \"red\" is not a whole number"},
         {}},
        {"digits and more",
         levelPlist(overFullRows({firstCell("3x")})),
         {"arry0.arr0: \"3x\" is not a whole number"},
         {}},
        {"a long text is cut",
         levelPlist(overFullRows({firstCell("abcdefghijklmnopqrstuvwxyz")})),
         {"arry0.arr0: \"abcdefghijklmnop...\" is not a whole number"},
         {}},
        {"a boolean",
         withRawFirstCell("<true/>"),
         {"arry0.arr0: \"true\" is not a whole number"},
         {}},
        {"a cell that is a dictionary",
         withRawFirstCell("<dict/>"),
         {"arry0.arr0: holds a dictionary or an array, not a number"},
         {"arry0.arr0: no value (a missing key or empty text) reads as 0, yellow"}},
        {"cells past the width",
         levelPlist(longRow),
         {"arry3: a row holds 10 cells (arr0 to arr9); this one has 12"},
         {}},
        {"rows past the height",
         levelPlist(Rows(101, std::vector<std::string>(10, "#1"))),
         {"arry100: the board holds 100 rows (arry0 to arry99); this level has 101"},
         {}},
        {"no bubble",
         levelPlist(Rows(3, std::vector<std::string>(10, "#-1"))),
         {"it places no bubble"},
         {}},
        {"no row", levelPlist({}), {"it places no bubble"}, {}},
        {"a row skipped in the numbering",
         skippedRow,
         {"arry11: never read: the root of 11 keys is read as arry0 to arry10"},
         {}},
        {"a cell skipped in the numbering",
         skippedCell,
         {"arry0.arr10: never read: a row of 10 keys is read as arr0 to arr9"},
         {"arry0.arr9: no value (a missing key or empty text) reads as 0, yellow"}},
        {"a row that is no dictionary",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>arry0</key><integer>3</integer>"
         "</dict></plist>",
         {"arry0: holds no dictionary, so the row would be empty", "it places no bubble"},
         {}},
        {"an empty text",
         levelPlist(overFullRows({firstCell("")})),
         {},
         {"arry0.arr0: no value (a missing key or empty text) reads as 0, yellow"}},
        {"a key of the designer's own",
         levelPlist(overFullRows({}), "<key>author</key><string>me</string>"),
         {},
         {"author: never read: the root of 11 keys is read as arry0 to arry10"}},
        {"a stone in the top row",
         levelPlist(overFullRows({{"#1", "#1", "#1", "#20"}})),
         {},
         {kStone}},
        {"a short board", levelPlist(Rows(3, std::vector<std::string>(10, "#2"))), {}, {kHidden}},
        {"bubbles that hang from nothing",
         levelPlist(loose),
         {},
         {"arry10.arr0: hangs from nothing: it and 9 more bubbles are not joined to row arry0 "
          "through their neighbours and fall after the first shot"}},
        {"an empty top row",
         levelPlist(emptyTop),
         {},
         {"arry1.arr0: hangs from nothing: it and 89 more bubbles are not joined to row arry0 "
          "through their neighbours and fall after the first shot"}},
        {"every kind, stone below the top row",
         levelPlist(
             overFullRows({{"#0", "#1", "#2", "#3", "#4", "#5", "#6", "#7", "#-1", " +3 "},
                           {"#12", "#13", "#14", "#15", "#16", "#17", "#18", "#19", "#20"}})),
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each text must be well formed as a plist, even where the level in it is broken: the
        // problems are looked for in the parsed tree, and the assertion stops the test before an
        // empty result is dereferenced.
        const std::optional<engine::PlistValue> root = engine::parsePlist(c.text);
        ASSERT_TRUE(root);
        // The level number matters to the warnings, since it sets which row is the first in view.
        // These cases are built for level 1, where that is row 8.
        const LevelProblems problems = levelFileProblems(*root, 1);
        EXPECT_EQ(texts(problems.errors), c.errors);
        EXPECT_EQ(texts(problems.warnings), c.warnings);
    }
}

// Where a level's board is when play starts decides what the player sees: the board rests 128
// higher every eight levels, so a later level needs more rows to show any.
TEST(LevelProblems, TheFirstRowInViewFollowsTheBoardsRestingHeight) {
    struct Case {
        int level;
        int row;
    };
    // Levels 7 and 8 lie on either side of a step, where the row goes from 8 to 10. The step is no
    // whole number of rows: the first moves the view by two rows, the second by three. Level 110
    // is 13 steps up and starts at row 36.
    for (Case c : {Case{1, 8}, Case{7, 8}, Case{8, 10}, Case{16, 13}, Case{110, 36}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(firstRowInViewAtStart(c.level), c.row);
    }
    // A board showing one row at the start is warned of, one showing two is not (the game's own
    // first level shows its last two rows).
    struct Board {
        int level;
        int rows;
        bool warned;
    };
    // The rows in view are the board's rows less the first row in view. At level 8 that row is 10,
    // so 11 rows show one and are warned of, while 12 show two and are not. The other pairs sit on
    // the same border for rows 8 and 13.
    for (Board b : {Board{1, 9, true}, Board{1, 10, false}, Board{8, 11, true}, Board{8, 12, false},
                    Board{16, 14, true}, Board{16, 15, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << b.level << ", " << b.rows << " rows");
        // Full rows of one ordinary colour have no loose bubbles and no stones, so a warning can
        // only be about the view.
        const Rows board(static_cast<std::size_t>(b.rows), std::vector<std::string>(10, "3"));
        EXPECT_EQ(findLevelProblems(board, b.level).warnings.size(), b.warned ? 1u : 0u);
    }
}

// Numbers are expected from 1 up to the highest one present, whatever their order, and a repeated
// number counts once. Neighbouring gaps share a line: 1, 6, 8, 8 gives one for 2 to 5 and another
// for 7. Nothing is reported past the highest number, so an empty pack has no gaps.
TEST(LevelProblems, GapsInAPacksNumbersAreEachNamed) {
    struct Case {
        std::vector<int> numbers;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {{1, 2, 3, 5}, {"level_(4).plist: level 4 is missing"}},
        {{5, 3, 1, 2}, {"level_(4).plist: level 4 is missing"}},
        {{2, 3}, {"level_(1).plist: level 1 is missing"}},
        {{1, 6, 8, 8},
         {"level_(2).plist to level_(5).plist: levels 2 to 5 are missing",
          "level_(7).plist: level 7 is missing"}},
        {{1, 2, 3}, {}},
        {{1}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.numbers));
        EXPECT_EQ(texts(findMissingLevels(c.numbers)), c.missing);
    }
}

TEST(LevelProblems, TheGamesOwnLevelsHaveNone) {
    for (int n = 1; n <= 110; ++n) {
        SCOPED_TRACE(n);
        const std::optional<engine::PlistValue> root = engine::readPlistFile(
            (testsupport::assetDir() / "level" / ("level_(" + std::to_string(n) + ").plist"))
                .string());
        ASSERT_TRUE(root);
        // Each level is checked under its own number, because the same board can pass at level 1
        // and be hidden at a later one.
        const LevelProblems problems = levelFileProblems(*root, n);
        // The empty list is written with its type because EXPECT_EQ cannot deduce one from bare
        // braces.
        EXPECT_EQ(texts(problems.errors), std::vector<std::string>{});
        EXPECT_EQ(texts(problems.warnings), std::vector<std::string>{});
    }
}

// The second argument is how many problems are written out; the rest are only counted at the end.
// With four problems, a limit of 3 adds "(and 1 more)", and a limit of 4 adds nothing.
TEST(LevelProblems, JoinedTextsStopAfterTheFirstFew) {
    const std::vector<LevelProblem> four = {{"a", "1"}, {"b", "2"}, {"", "3"}, {"d", "4"}};
    EXPECT_EQ(joinProblems(four, 3), "a: 1; b: 2; 3 (and 1 more)");
    EXPECT_EQ(joinProblems(four, 4), "a: 1; b: 2; 3; d: 4");
    EXPECT_EQ(joinProblems({}, 3), "");
}

}  // namespace
