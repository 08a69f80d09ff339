// Opening and saving a level pack's folder.
#include "editor/PackFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "editor/PackEdit.h"
#include "engine/core/IniFile.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "play/rules/GridGeometry.h"
#include "play/rules/LevelCells.h"
#include "play/rules/LevelFile.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

// A pack folder is something from anyone: this many files is not a pack.
constexpr int kMaxFolderEntries = 1000;

// N of a file named "level_(N).plist" with N from 1 to the game's last level; 0 for any other.
int levelNumberOf(const std::string& name) {
    const std::string head = "level_(", tail = ").plist";
    // Head and tail are seven characters each, so a name needs at least fifteen. The length test
    // comes first because it keeps the cuts below in range and leaves at least one digit for
    // front().
    if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // Three digits at most keep stoi from overflowing. Refusing a leading zero gives each number
    // one spelling, so "level_(07).plist" cannot compete with "level_(7).plist" for a place in the
    // map.
    if (digits.size() > 3 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int n = std::stoi(digits);
    return n <= kMaxPackLevels ? n : 0;
}

// A file that cannot be opened gives an empty text, not an error.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level file's cells, each row made ten cells long; what does not fit is said in `notes`.
std::optional<LevelGrid> readLevel(const fs::path& path, std::vector<std::string>& notes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const std::optional<engine::PlistValue> root = engine::readPlistFile(path.string());
    if (!root || !root->isDict()) return std::nullopt;
    const LevelRows rows = levelRowsFromPlist(*root);
    const std::string name = path.filename().string();
    if (rows.size() > kMaxLevelRows)
        notes.push_back(name + ": rows past " + std::to_string(kMaxLevelRows) + " left out");
    // A file without rows becomes one empty row and one of 120 rows is cut to 100. The cells start
    // out empty, so short rows are filled up on the right.
    LevelGrid level = emptyLevel(std::clamp<int>(static_cast<int>(rows.size()), 1, kMaxLevelRows));
    for (std::size_t r = 0; r < level.size() && r < rows.size(); ++r) {
        if (rows[r].size() > kGridCols)
            notes.push_back(name + ": row " + std::to_string(r) + " has cells past ten, left out");
        for (std::size_t c = 0; c < kGridCols && c < rows[r].size(); ++c)
            level[r][c] = readCellValue(rows[r][c]);
    }
    return level;
}

// pack.ini made with the folder's name when missing; the pack's name either way.
std::string packName(const fs::path& folder, std::string& error) {
    const fs::path ini = folder / "pack.ini";
    std::error_code ec;
    // Looks at the entry itself without following a link, so a link that leads nowhere counts as
    // present and is refused below instead of being replaced by a new file.
    if (!fs::exists(fs::symlink_status(ini, ec))) {
        const std::string name = folder.filename().string();
        const std::string text = engine::formatIni({{"pack", {{"name", name}, {"author", "?"}}}});
        if (!engine::writeFileAtomically(ini.string(), text)) error = "cannot write pack.ini";
        return name;
    }
    if (!fs::is_regular_file(ini, ec)) {
        error = "pack.ini is not a plain file";
        return {};
    }
    const engine::IniRead read = engine::parseIni(fileText(ini));
    if (!read.sections) {
        error = "pack.ini is broken (" + read.error + ")";
        return {};
    }
    const auto pack = read.sections->find("pack");
    // A pack.ini without a name is left as it is, and the folder's name is used for this session.
    if (pack == read.sections->end() || !pack->second.count("name"))
        return folder.filename().string();
    return pack->second.at("name");
}

// The level files of the folder by number; false when there are too many files to be a pack.
bool levelFiles(const fs::path& folder, std::map<int, fs::path>& files, std::string& error) {
    std::error_code ec;
    int seen = 0;
    // The error_code forms report failure through ec instead of throwing, and an error also ends
    // the loop. The test of ec afterwards tells a full listing from one broken off.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Counts every entry, level file or not, so the scan stops at the 1001st.
        if (++seen > kMaxFolderEntries) {
            error = "holds more than " + std::to_string(kMaxFolderEntries) + " files";
            return false;
        }
        // A result of 0 skips the entry. The map's number order puts level 2 before level 10,
        // which sorting by file name would not.
        if (const int n = levelNumberOf(it->path().filename().string())) files[n] = it->path();
    }
    if (ec) error = "cannot be read (" + ec.message() + ")";
    return !ec;
}

// The folder's own entry on disk, so the renames in it survive a power cut.
void flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Nothing is reported when the folder cannot be opened: by now the level files are already in
    // place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

PackOpen openPackFolder(const std::string& folderName) {
    PackOpen open;
    const fs::path folder(folderName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The result of creating the folder is not looked at, because this test covers both a folder
    // that was there and one just made.
    if (!fs::is_directory(folder, ec)) {
        open.error = folderName + " is not a folder and cannot be made one";
        return open;
    }
    std::map<int, fs::path> files;
    if (!levelFiles(folder, files, open.error)) {
        open.error = folderName + " " + open.error;
        return open;
    }
    int expected = 1;
    for (const auto& [n, path] : files) {
        // Gaps are closed: with files 1, 2 and 4, the third one read finds 3 expected, and the
        // note says that level 4 is level 3 here. A save then writes levels 1 to 3 and removes
        // file 4.
        if (n != expected)
            open.notes.push_back("no level " + std::to_string(expected) + ": level " +
                                 std::to_string(n) + " is level " + std::to_string(expected) +
                                 " here");
        std::optional<LevelGrid> level = readLevel(path, open.notes);
        // One unreadable level refuses the whole pack. Leaving it out would move the later levels
        // down a number, and the next save would write over or remove files by that shorter count.
        if (!level) {
            open.error = path.string() + " is not a level file the game can read";
            open.levels.clear();
            return open;
        }
        open.levels.push_back(std::move(*level));
        expected = static_cast<int>(open.levels.size()) + 1;
    }
    // Comes last because it may create pack.ini, so a folder refused for its levels does not get
    // one.
    open.name = packName(folder, open.error);
    if (!open.error.empty()) open.levels.clear();
    return open;
}

PackSave savePackFolder(const std::string& folderName, const std::vector<LevelGrid>& levels) {
    const fs::path folder(folderName);
    // Both checks on the levels come before the disk is touched, so a refusal here changes
    // nothing.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!hasBubble(levels[i]))
            return {false, "level " + std::to_string(i + 1) +
                               " has no bubble: paint one or remove the level (nothing saved)"};
    }
    if (levels.size() > kMaxPackLevels)
        return {false, "more than " + std::to_string(kMaxPackLevels) + " levels (nothing saved)"};
    std::map<int, fs::path> before;
    std::string error;
    // Listed before writing, to know which files a shorter pack leaves over.
    if (!levelFiles(folder, before, error)) return {false, folderName + " " + error};

    // Every changed level written beside its file first; the first that fails drops them all.
    std::vector<std::pair<fs::path, fs::path>> renames;
    const auto dropWritten = [&renames] {
        for (const auto& [temporary, file] : renames) std::remove(temporary.c_str());
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const fs::path file = folder / levelFileLeafName(static_cast<int>(i) + 1);
        const std::string text = levelFileText(levels[i]);
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(file, ec);
        // The status is of the entry itself, so a link or a folder under a level's name stops the
        // save before any level file is replaced.
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            dropWritten();
            return {false, file.string() + " is in the way: not a plain file (nothing saved)"};
        }
        // A file that already holds exactly this text is left alone, so changing one level of many
        // rewrites one file.
        if (fs::exists(status) && fileText(file) == text) continue;
        // In the same folder, so the rename stays within one file system and replaces the file in
        // one step. The ".new" ending also keeps a leftover from being taken for a level by
        // levelNumberOf.
        const fs::path temporary = file.string() + ".new";
        if (!engine::writeFileFlushed(temporary.string(), text)) {
            dropWritten();
            return {false, "cannot write " + temporary.string() + " (nothing saved)"};
        }
        renames.emplace_back(temporary, file);
    }
    // Starts once all the new texts are written, so a full disk shows up while the old level files
    // are still whole.
    for (std::size_t i = 0; i < renames.size(); ++i) {
        if (std::rename(renames[i].first.c_str(), renames[i].second.c_str()) != 0) {
            // What was not renamed yet stays on disk as it was; the temporaries left hold the
            // rest, so no level is lost.
            return {false, "saved in part: cannot replace " + renames[i].second.string()};
        }
    }
    std::vector<std::string> left;
    for (const auto& [n, path] : before) {
        std::error_code ec;
        // Files numbered past the new count go after the renames, when the levels that moved down
        // are already in their new files: a pack cut from five levels to four loses file 5.
        if (n > static_cast<int>(levels.size()) && !fs::remove(path, ec))
            left.push_back(path.filename().string());
    }
    flushFolder(folder);
    // The answer is false although the levels are written, because a file left over would come
    // back as an extra level at the next opening.
    if (!left.empty()) return {false, "saved, but cannot remove " + left.front()};
    const std::string count =
        levels.size() == 1 ? "1 level" : std::to_string(levels.size()) + " levels";
    return {true, "saved " + count + " in " + folderName};
}

}  // namespace editor
