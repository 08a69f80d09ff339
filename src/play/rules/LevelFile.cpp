// Level file reading.
#include "play/rules/LevelFile.h"

#include "engine/core/AssetFailures.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

// Turns a level number into rows of cell texts in two passes over one parsed property list.
// readLevelFile resolves the name to a path, parses the list and gives the root to
// levelFileProblems, which checks the keys and then has findLevelProblems judge the rows that
// levelRowsFromPlist builds. The rows are built again and returned when no error came out. Each
// failing path logs and notes the asset before it returns none.
std::string levelFileName(int levelNumber) {
    return "level/" + levelFileLeafName(levelNumber);
}

std::string levelFileLeafName(int levelNumber) {
    return "level_(" + std::to_string(levelNumber) + ").plist";
}

LevelRows levelRowsFromPlist(const engine::PlistValue& root) {
    // The key count, not the highest index, sets the row count: keys arry0, arry1 and arry3 give
    // three rows, row 2 stays empty and arry3 is not looked up.
    LevelRows rows(root.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const engine::PlistValue* row = root.find("arry" + std::to_string(i));
        // A skipped row keeps its slot as an empty vector, so the rows after it keep their index.
        if (!row || !row->isDict()) continue;
        rows[i].resize(row->size());
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const engine::PlistValue* cell = row->find("arr" + std::to_string(j));
            if (cell) rows[i][j] = cell->asString();
        }
    }
    return rows;
}

namespace {

// "arry<i>" with i below `count`, written as the reader writes it (no sign, no leading zero).
bool isReadKey(std::string_view key, std::string_view prefix, std::size_t count) {
    if (!key.starts_with(prefix)) return false;
    const std::string_view digits = key.substr(prefix.size());
    // At most six digits keeps n below 1000000, so the sum further down cannot overflow. "arry"
    // and "arry01" fail because std::to_string never makes them.
    if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits[0] == '0'))
        return false;
    std::size_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n < count;
}

// A key the reader never reads: one named like the rows or cells it sits among is a misnumbered
// row or cell, whose bubbles would be lost (an error); any other is a note the game ignores.
void checkKey(const std::string& key, std::string_view prefix, std::size_t count,
              const std::string& place, LevelProblems& out) {
    // The callers pass the size of the dictionary that holds the key, so count is at least 1 and
    // count - 1 does not wrap.
    const std::string what = "never read: " + std::string(prefix == "arry" ? "the root" : "a row") +
                             " of " + std::to_string(count) + " keys is read as " +
                             std::string(prefix) + "0 to " + std::string(prefix) +
                             std::to_string(count - 1);
    (key.starts_with(prefix) ? out.errors : out.warnings).push_back({place, what});
}

void checkRowKeys(const std::string& rowKey, const engine::PlistValue& row, LevelProblems& out) {
    for (const engine::PlistValue::Entry& cell : row.entries()) {
        const std::string place = rowKey + "." + cell.key;
        // A key "arry0" inside a row starts with "arr" too, but its "y" is no digit, so it ends up
        // as an error rather than a note.
        if (!isReadKey(cell.key, "arr", row.size())) {
            checkKey(cell.key, "arr", row.size(), place, out);
        } else if (cell.value.isDict() || cell.value.isArray()) {
            out.errors.push_back({place, "holds a dictionary or an array, not a number"});
        }
    }
}

}  // namespace

LevelProblems levelFileProblems(const engine::PlistValue& root, int levelNumber) {
    LevelProblems keys;
    for (const engine::PlistValue::Entry& row : root.entries()) {
        if (!isReadKey(row.key, "arry", root.size())) {
            checkKey(row.key, "arry", root.size(), row.key, keys);
        } else if (!row.value.isDict()) {
            keys.errors.push_back({row.key, "holds no dictionary, so the row would be empty"});
        } else {
            checkRowKeys(row.key, row.value, keys);
        }
    }
    // The rows are judged even when the keys already have errors, so one run reports both kinds.
    LevelProblems problems = findLevelProblems(levelRowsFromPlist(root), levelNumber);
    problems.errors.insert(problems.errors.begin(), keys.errors.begin(), keys.errors.end());
    problems.warnings.insert(problems.warnings.begin(), keys.warnings.begin(), keys.warnings.end());
    return problems;
}

std::optional<LevelRows> readLevelFile(int levelNumber) {
    const std::string name = levelFileName(levelNumber);
    const std::string path = engine::FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        engine::log("board: [%s] level file is missing", name.c_str());
        engine::noteUnusableAsset(name);
        return std::nullopt;
    }
    std::optional<engine::PlistValue> root = engine::readPlistFile(path);
    if (!root || !root->isDict()) {
        engine::log("board: [%s] level file is not a readable property list", name.c_str());
        engine::noteUnusableAsset(name);
        return std::nullopt;
    }
    // The problems are logged before the errors decide, so a refused level has its warnings in the
    // log as well.
    const LevelProblems problems = levelFileProblems(*root, levelNumber);
    for (const LevelProblem& p : problems.errors)
        engine::log("board: [%s] refused: %s", name.c_str(), p.text().c_str());
    for (const LevelProblem& p : problems.warnings)
        engine::log("board: [%s] warning, played as written: %s", name.c_str(), p.text().c_str());
    if (!problems.errors.empty()) {
        engine::noteUnusableAsset(name);
        return std::nullopt;
    }
    return levelRowsFromPlist(*root);
}
