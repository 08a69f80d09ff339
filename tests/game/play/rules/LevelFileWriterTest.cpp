// The level file writer against the game's own level reader and the game's own level files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Plist.h"
#include "play/rules/LevelCells.h"
#include "play/rules/LevelFile.h"
#include "play/rules/LevelFileWriter.h"
#include "support/TestSupport.h"

namespace {

// What the game's reader makes of a level file's text, as cell values.
LevelGrid readBack(const std::string& text) {
    std::string error;
    const std::optional<engine::PlistValue> root = engine::parsePlist(text, &error);
    EXPECT_TRUE(root && root->isDict()) << error;
    if (!root) return {};
    LevelGrid grid;
    for (const auto& row : levelRowsFromPlist(*root)) {
        std::vector<int>& cells = grid.emplace_back();
        for (const std::string& cell : row) cells.push_back(readCellValue(cell));
    }
    return grid;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelFileWriter, EveryKindAndShapeReadsBackTheSame) {
    const LevelGrid grids[] = {
        {},
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {{0, 1, 2, 3, 4, 5, 6, 7, -1, 0}, {12, 13, 14, 15, 16, 17, 18, 19, 20, -1}},
        {{7}, {}, {3, 3}},  // short and empty rows stay as they were written
        {{42, -5, 100000}},
    };
    for (const LevelGrid& grid : grids) EXPECT_EQ(readBack(levelFileText(grid)), grid);
}

TEST(LevelFileWriter, WritesEveryBuiltInLevelAsTheGameShipsIt) {
    const std::filesystem::path folder = testsupport::assetDir() / "level";
    int levels = 0;
    for (int n = 1; std::filesystem::exists(folder / levelFileLeafName(n)); ++n) {
        const std::string original = fileText(folder / levelFileLeafName(n));
        const LevelGrid grid = readBack(original);
        ASSERT_FALSE(grid.empty()) << n;
        EXPECT_EQ(levelFileText(grid), original) << "level " << n;
        ++levels;
    }
    EXPECT_EQ(levels, 110);
}

}  // namespace
