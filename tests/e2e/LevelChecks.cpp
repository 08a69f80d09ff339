// Level files written by the tests, and the check run on them.
#include "LevelChecks.h"

#include <sys/wait.h>

#include <cstdlib>
#include <regex>

#include "GameRun.h"

namespace e2e {

// Row r becomes the key arry<r> and column c the key arr<c> inside it; values go in unchecked, and
// rows may differ in length.
std::string levelFile(const std::vector<std::vector<int>>& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += "<key>arry" + std::to_string(r) + "</key><dict>";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            text += "<key>arr" + std::to_string(c) + "</key><integer>" +
                    std::to_string(rows[r][c]) + "</integer>";
        }
        text += "</dict>";
    }
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + text + "</dict></plist>";
}

std::string boardPastTheLine() {
    std::vector<std::vector<int>> rows(100, std::vector<int>(10));
    for (int r = 0; r < 100; ++r) {
        // A step right changes the value by 1, a step down by 3 and a diagonal by 4 or 2, none a
        // multiple of 7, so neighbours differ: row 0 starts 0, 1 and row 1 starts 3, 4.
        for (int c = 0; c < 10; ++c) rows[r][c] = (c + 3 * r) % 7;
    }
    return levelFile(rows);
}

Check checkLevels(const testsupport::TempDir& dir, const std::filesystem::path& pack,
                  const std::string& more) {
    // `more` stays unquoted so that the shell splits it into separate options.
    const std::string command = "'" + testsupport::gameBinary().string() + "' --check-levels '" +
                                pack.string() + "' " + more + " >'" +
                                (dir.path() / "out.txt").string() + "' 2>&1";
    Check check;
    const int status = std::system(command.c_str());
    // Without a normal exit the code stays -1.
    if (WIFEXITED(status)) check.exitCode = WEXITSTATUS(status);
    // The next call on the same `dir` overwrites out.txt.
    check.out = readFile(dir.path() / "out.txt");
    return check;
}

std::string lineOf(const std::string& out, int level) {
    std::smatch m;
    // The space after the number keeps level 1 from matching the line of level 10; the leading
    // newline means the very first line of output is never matched.
    const std::regex line("\n(" + std::to_string(level) + " [^\n]*)");
    return std::regex_search(out, m, line) ? m[1].str() : "";
}

}  // namespace e2e
