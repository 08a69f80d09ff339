// The problems of a level as written.
#include "play/rules/LevelProblems.h"

#include <cctype>
#include <set>

#include "play/rules/BoardSearch.h"
#include "play/rules/Descent.h"
#include "play/rules/GridGeometry.h"

namespace {

// The top bar hangs from 5 units above the screen's top and is 110 high ("top_bg.png"); the
// board is drawn under it.
constexpr float kTopBarLowerEdge = kDesignHeight + 5 - 110;
// Every one of the game's own levels shows at least two of its rows when it starts; a board
// showing fewer has the player aim at an empty screen until the catch-up pulls it down.
constexpr int kRowsInViewAtLeast = 2;
// A cell text is quoted in a problem up to this many characters.
constexpr std::size_t kQuotedText = 16;

std::string cellPlace(std::size_t row, std::size_t cell) {
    return "arry" + std::to_string(row) + ".arr" + std::to_string(cell);
}

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// An optional sign and at least one digit, nothing else.
bool isWholeNumber(const std::string& text) {
    std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// A file's text, cut and with anything unprintable shown as '?', to be quoted in a message.
std::string quoted(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, kQuotedText))
        out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return "\"" + out + (text.size() > kQuotedText ? "...\"" : "\"");
}

// The problem of one cell's text, if any.
void checkCell(const std::string& text, std::size_t row, std::size_t cell, LevelProblems& out) {
    const std::string value = trimmed(text);
    const std::string place = cellPlace(row, cell);
    if (value.empty()) {
        out.warnings.push_back(
            {place, "no value (a missing key or empty text) reads as 0, yellow"});
        return;
    }
    if (!isWholeNumber(value)) {
        out.errors.push_back({place, quoted(text) + " is not a whole number"});
        return;
    }
    const int v = readCellValue(value);
    if (v != kNoBubbleValue && !placesBubble(v)) {
        // As written, cut: a value past int's range reads saturated, which the file never said.
        const std::string shown =
            value.size() > kQuotedText ? value.substr(0, kQuotedText) + "..." : value;
        out.errors.push_back({place, "unknown cell value " + shown +
                                         " (a cell holds -1 for none, 0 to 7, or 12 to 20)"});
    } else if (v == BUBBLE_STONE && row == 0) {
        out.warnings.push_back({place,
                                "a stone in the top row never falls (the game never puts one "
                                "there): only a bomb, a line bomb, a rainbow group or a liquid's "
                                "repaint of the row takes it away"});
    }
}

void checkSize(const LevelRows& rows, LevelProblems& out) {
    if (rows.size() > static_cast<std::size_t>(kGridRows)) {
        out.errors.push_back({"arry" + std::to_string(kGridRows),
                              "the board holds " + std::to_string(kGridRows) +
                                  " rows (arry0 to arry" + std::to_string(kGridRows - 1) +
                                  "); this level has " + std::to_string(rows.size())});
    }
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(kGridRows); ++r) {
        if (rows[r].size() <= static_cast<std::size_t>(kGridCols)) continue;
        out.errors.push_back(
            {"arry" + std::to_string(r), "a row holds " + std::to_string(kGridCols) +
                                             " cells (arr0 to arr" + std::to_string(kGridCols - 1) +
                                             "); this one has " + std::to_string(rows[r].size())});
    }
}

// After every shot whatever no longer hangs from row 0 falls, so bubbles that hang from
// nothing to begin with are gone with the first shot (all of them when row 0 is empty).
void checkHanging(const BoardCells& board, LevelProblems& out) {
    const CellList loose = findHangingCells(board);
    if (loose.empty()) return;
    out.warnings.push_back(
        {cellPlace(static_cast<std::size_t>(loose.front().row),
                   static_cast<std::size_t>(loose.front().col)),
         "hangs from nothing: it and " + std::to_string(loose.size() - 1) +
             " more bubbles are not joined to row arry0 through their neighbours and fall after "
             "the first shot"});
}

// More than half of the bubbles above the first row in view at the start, and fewer rows in
// view than every one of the game's own levels shows.
void checkStart(const BoardCells& board, int levelNumber, LevelProblems& out) {
    const int first = firstRowInViewAtStart(levelNumber);
    int hidden = 0, total = 0, rowsInView = 0;
    for (int r = 0; r < kGridRows; ++r) {
        int n = 0;
        for (int c = 0; c < kGridCols; ++c) n += board.isOccupied({r, c});
        total += n;
        if (r < first) hidden += n;
        if (r >= first && n > 0) ++rowsInView;
    }
    if (hidden * 2 <= total || rowsInView >= kRowsInViewAtLeast) return;
    out.warnings.push_back(
        {"", "starts mostly hidden under the top bar: " + std::to_string(hidden) + " of its " +
                 std::to_string(total) + " bubbles are above arry" + std::to_string(first) +
                 ", the first row in view when level " + std::to_string(levelNumber) +
                 " starts, and " + std::to_string(rowsInView) +
                 " of its rows are in view (the game's own levels show two or more)"});
}

std::string levelFile(int n) {
    return "level_(" + std::to_string(n) + ").plist";
}

}  // namespace

std::string LevelProblem::text() const {
    return where.empty() ? what : where + ": " + what;
}

int firstRowInViewAtStart(int levelNumber) {
    const float boardY = boardRestHeight(levelNumber - 1);
    for (int r = 0; r < kGridRows; ++r) {
        if (getPosByRowAndCol(r, 0, kDesignHeight).y + boardY <= kTopBarLowerEdge) return r;
    }
    return kGridRows;
}

LevelProblems findLevelProblems(const LevelRows& rows, int levelNumber) {
    LevelProblems out;
    checkSize(rows, out);
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(kGridRows); ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < static_cast<std::size_t>(kGridCols);
             ++c) {
            checkCell(rows[r][c], r, c, out);
        }
    }
    const BoardCells board = placeLevelCells(rows);
    if (!placesAnyBubble(rows)) {
        out.errors.push_back({"", "it places no bubble"});
    } else {
        checkHanging(board, out);
        checkStart(board, levelNumber, out);
    }
    return out;
}

std::vector<LevelProblem> findMissingLevels(std::vector<int> levelNumbers) {
    const std::set<int> present(levelNumbers.begin(), levelNumbers.end());
    std::vector<LevelProblem> out;
    if (present.empty()) return out;
    int from = 1;
    for (int n : present) {
        if (n > from + 1) {
            out.push_back({levelFile(from) + " to " + levelFile(n - 1),
                           "levels " + std::to_string(from) + " to " + std::to_string(n - 1) +
                               " are missing"});
        } else if (n == from + 1) {
            out.push_back({levelFile(from), "level " + std::to_string(from) + " is missing"});
        }
        from = n + 1;
    }
    return out;
}

std::string joinProblems(const std::vector<LevelProblem>& problems, std::size_t shown) {
    std::string out;
    for (std::size_t i = 0; i < problems.size() && i < shown; ++i)
        out += (i ? "; " : "") + problems[i].text();
    if (problems.size() > shown)
        out += " (and " + std::to_string(problems.size() - shown) + " more)";
    return out;
}
