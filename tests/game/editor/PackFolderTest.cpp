// Opening and saving a pack folder on a real disk, read back through the game's level reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/PackEdit.h"
#include "editor/PackFolder.h"
#include "engine/core/FileUtils.h"
#include "play/rules/LevelCells.h"
#include "play/rules/LevelFile.h"
#include "shell/GameReset.h"
#include "shell/PackInfo.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Rows are padded or cut to ten cells. The test with an eleven-cell row therefore passes it
// straight to levelFileText, since this helper would drop the extra cell.
LevelGrid level(std::vector<std::vector<int>> rows) {
    for (auto& row : rows) row.resize(10, editor::kEmptyCell);
    return rows;
}

// Binary mode keeps line endings as they are, so comparisons are byte for byte. A file that cannot
// be opened gives an empty text.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it. An existing file is replaced, but the folder must already exist.
    std::ofstream(path, std::ios::binary) << text;
}

// The game's reader goes through the shared FileUtils instance, so the game is reset both before
// and after each test. The temporary folder belongs to the fixture object, which GoogleTest makes
// anew for each test.
class PackFolder : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    void SetUp() override { shell::resetGameForTests(); }
    void TearDown() override { shell::resetGameForTests(); }

    // Level N as the game reads it when the folder is its level folder.
    LevelRows gameReads(const fs::path& folder, int n) {
        fs::create_directories(dir.path() / "overlay");
        const fs::path link = dir.path() / "overlay" / "level";
        // A second call would find the link of the first, and creating a link over an existing
        // name fails. Removing a symbolic link leaves the pack folder it points to untouched.
        fs::remove(link);
        // A relative target would be looked up from the link's own folder, so the path is made
        // absolute first.
        fs::create_directory_symlink(fs::absolute(folder), link);
        engine::FileUtils::instance().addOverlayFolder((dir.path() / "overlay").string());
        std::optional<LevelRows> rows = readLevelFile(n);
        // The overlay is dropped before returning, so later reads do not find this pack by
        // accident. A level that could not be read comes back as no rows, which the caller's row
        // count then catches.
        engine::FileUtils::instance().clearOverlayFolders();
        return rows.value_or(LevelRows{});
    }
    // Every file of the folder with its text.
    std::map<std::string, std::string> contents(const fs::path& folder) {
        // The map sorts by name, so the unspecified order of the directory iterator does not
        // matter. Nothing is filtered out: a leftover temporary file or an extra level would make
        // a comparison fail.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] =
                entry.is_regular_file() ? fileText(entry.path()) : "<folder>";
        return files;
    }
};

TEST_F(PackFolder, AMissingFolderIsMadeWithItsPackIni) {
    const fs::path folder = dir.path() / "My Pack";
    // A new folder is a valid pack without levels, not an error. Its name comes from the last part
    // of the path, and reading pack.ini back shows that the name was also written to disk.
    const editor::PackOpen open = editor::openPackFolder(folder.string());
    EXPECT_EQ(open.error, "");
    EXPECT_TRUE(open.levels.empty());
    EXPECT_EQ(open.name, "My Pack");
    const shell::PackInfo info = shell::readPackInfo(folder.string());
    EXPECT_EQ(info.error, "");
    EXPECT_EQ(info.name, "My Pack");
    // Opening again keeps the pack.ini the player may have written since.
    writeText(folder / "pack.ini", "[pack]\nname = Caves\nauthor = Ann\n");
    EXPECT_EQ(editor::openPackFolder(folder.string()).name, "Caves");
    EXPECT_EQ(shell::readPackInfo(folder.string()).author, "Ann");
}

TEST_F(PackFolder, SavedLevelsReadBackThroughTheGamesReader) {
    const fs::path folder = dir.path() / "pack";
    ASSERT_EQ(editor::openPackFolder(folder.string()).error, "");
    // The first level holds every kind from 0 to 7 and from 12 to 20, with a short second row. The
    // second level has an empty first cell and an empty row in the middle, neither of which may be
    // lost.
    const std::vector<LevelGrid> levels = {
        level({{0, 1, 2, 3, 4, 5, 6, 7, 12, 13}, {14, 15, 16, 17, 18, 19, 20}}),
        level({{-1, 3}, {}, {5}}),
    };
    const editor::PackSave save = editor::savePackFolder(folder.string(), levels);
    ASSERT_TRUE(save.saved) << save.message;
    // Level files are numbered from 1 and the vector from 0, hence n - 1 below.
    for (int n = 1; n <= 2; ++n) {
        const LevelRows rows = gameReads(folder, n);
        ASSERT_EQ(rows.size(), levels[n - 1].size()) << n;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), 10u);
            for (std::size_t c = 0; c < 10; ++c)
                EXPECT_EQ(readCellValue(rows[r][c]), levels[n - 1][r][c]) << n << " " << r;
        }
    }
    // And the editor opens what it saved as it was.
    EXPECT_EQ(editor::openPackFolder(folder.string()).levels, levels);
}

TEST_F(PackFolder, RemovingAndMovingLevelsRenumbersWithoutAGap) {
    const fs::path folder = dir.path() / "pack";
    ASSERT_EQ(editor::openPackFolder(folder.string()).error, "");
    const LevelGrid a = level({{1}}), b = level({{2}}), c = level({{3}}), d = level({{4}});
    ASSERT_TRUE(editor::savePackFolder(folder.string(), {a, b, c, d}).saved);
    editor::PackEdit edit = editor::startEditing(editor::openPackFolder(folder.string()).levels);
    // Index 1 is b. Once it is removed the shown level is c, still at index 1, and moving that one
    // down swaps it with d.
    editor::showLevel(edit, 1);
    editor::removeLevel(edit);   // a, c, d
    editor::moveLevel(edit, 1);  // a, d, c
    ASSERT_TRUE(editor::savePackFolder(folder.string(), edit.now.levels).saved);
    // The earlier save wrote four level files. Comparing the whole folder shows that the fourth is
    // gone and that each remaining number holds the level now in that place.
    EXPECT_EQ(contents(folder),
              (std::map<std::string, std::string>{{"level_(1).plist", levelFileText(a)},
                                                  {"level_(2).plist", levelFileText(d)},
                                                  {"level_(3).plist", levelFileText(c)},
                                                  {"pack.ini", fileText(folder / "pack.ini")}}));
}

TEST_F(PackFolder, ALevelWithoutABubbleIsNeverSaved) {
    const fs::path folder = dir.path() / "pack";
    ASSERT_EQ(editor::openPackFolder(folder.string()).error, "");
    // The first level is fine and only the second is empty. Since level_(1).plist must not exist
    // afterwards, the check has to cover all levels before the first file is written. The message
    // counts levels from 1.
    const editor::PackSave save =
        editor::savePackFolder(folder.string(), {level({{2}}), editor::emptyLevel()});
    EXPECT_FALSE(save.saved);
    EXPECT_NE(save.message.find("level 2 has no bubble"), std::string::npos) << save.message;
    EXPECT_FALSE(fs::exists(folder / "level_(1).plist"));
}

TEST_F(PackFolder, AFileInTheWayKeepsThePackAsItWas) {
    const fs::path folder = dir.path() / "pack";
    ASSERT_EQ(editor::openPackFolder(folder.string()).error, "");
    ASSERT_TRUE(editor::savePackFolder(folder.string(), {level({{1}}), level({{2}})}).saved);
    const auto before = contents(folder);
    // The third level's file is a folder: the first two must not change either, since the
    // pack would then be half the new one.
    fs::create_directory(folder / "level_(3).plist");
    // The first two levels are swapped, so writing even one of them before the failure would show
    // in the comparison.
    const editor::PackSave save =
        editor::savePackFolder(folder.string(), {level({{2}}), level({{1}}), level({{3}})});
    EXPECT_FALSE(save.saved);
    EXPECT_NE(save.message.find("in the way"), std::string::npos) << save.message;
    auto after = contents(folder);
    // The blocking folder was made after the first snapshot, so it is taken out before the two are
    // compared.
    after.erase("level_(3).plist");
    EXPECT_EQ(after, before);
}

TEST_F(PackFolder, AFullDiskKeepsThePackAsItWas) {
    testsupport::SmallDisk disk(dir.path() / "disk", "256k");
    // Where the small disk cannot be mounted, the test is skipped with the reason instead of
    // failing.
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path folder = dir.path() / "disk" / "pack";
    ASSERT_EQ(editor::openPackFolder(folder.string()).error, "");
    std::vector<LevelGrid> levels;
    for (int n = 0; n < 5; ++n) levels.push_back(level({{n}, {n, n}}));
    ASSERT_TRUE(editor::savePackFolder(folder.string(), levels).saved);
    const auto before = contents(folder);
    // The first save needs room and the second must find none, so the disk is filled only between
    // them.
    disk.fill();
    // The first level removed: every file would change, and the disk takes none of them.
    std::vector<LevelGrid> fewer(levels.begin() + 1, levels.end());
    // Each level keeps its two rows and gains 38 full ones, so the new files need more space than
    // those they replace.
    for (auto& l : fewer) l.resize(40, std::vector<int>(10, 6));
    const editor::PackSave save = editor::savePackFolder(folder.string(), fewer);
    EXPECT_FALSE(save.saved);
    EXPECT_NE(save.message.find("nothing saved"), std::string::npos) << save.message;
    EXPECT_EQ(contents(folder), before);
    // The same save must work once there is room again, so the failed attempt may leave nothing
    // behind that blocks it.
    disk.emptyBallast();
    ASSERT_TRUE(editor::savePackFolder(folder.string(), fewer).saved);
    EXPECT_EQ(editor::openPackFolder(folder.string()).levels, fewer);
}

TEST_F(PackFolder, OpeningSaysWhatItReadOtherThanWritten) {
    const fs::path folder = dir.path() / "pack";
    fs::create_directories(folder);
    // Eleven cells in one row: the first ten are kept, and the dropped one is reported in the
    // first note.
    writeText(folder / "level_(1).plist", levelFileText({{1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4}}));
    // With no file for level 2, this one is loaded as the second level. The gap is reported, but
    // it does not stop the pack from opening.
    writeText(folder / "level_(3).plist", levelFileText({{5}}));
    writeText(folder / "level_(0).plist", levelFileText({{5}}));  // not a level's name
    const editor::PackOpen open = editor::openPackFolder(folder.string());
    ASSERT_EQ(open.error, "");
    EXPECT_EQ(open.levels,
              (std::vector<LevelGrid>{level({{1, 2, 3, 4, 5, 6, 0, 1, 2, 3}}), level({{5}})}));
    // Exactly two notes: the file numbered 0 is neither loaded nor mentioned.
    ASSERT_EQ(open.notes.size(), 2u);
    EXPECT_NE(open.notes[0].find("cells past ten"), std::string::npos) << open.notes[0];
    EXPECT_NE(open.notes[1].find("no level 2"), std::string::npos) << open.notes[1];
}

TEST_F(PackFolder, AnUnreadableLevelFileRefusesThePack) {
    const fs::path folder = dir.path() / "pack";
    fs::create_directories(folder);
    writeText(folder / "level_(1).plist", "not a property list");
    const editor::PackOpen open = editor::openPackFolder(folder.string());
    EXPECT_NE(open.error.find("level_(1).plist"), std::string::npos) << open.error;
    EXPECT_TRUE(open.levels.empty());
    // The level file is made readable first, so the error that follows can only come from
    // pack.ini, whose line stands outside any section.
    writeText(folder / "level_(1).plist", levelFileText({{1}}));
    writeText(folder / "pack.ini", "no section = here\n");
    EXPECT_NE(editor::openPackFolder(folder.string()).error.find("pack.ini"), std::string::npos);
}

}  // namespace
