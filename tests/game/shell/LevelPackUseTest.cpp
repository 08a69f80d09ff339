// Laying a real pack folder over the game's levels sets the levels the whole game plays: the
// pack's count (up to the first level it lacks), its name (its folder's without a pack.ini) and
// its author; a refused pack leaves the game's own.
#include "shell/LevelPack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "shell/GameReset.h"
#include "support/TestSupport.h"
#include "ui/LevelSet.h"

namespace {

namespace fs = std::filesystem;

class LevelPackUseTest : public testing::Test {
  protected:
    void SetUp() override { shell::resetGameForTests(); }
    void TearDown() override { shell::resetGameForTests(); }

    fs::path packWith(std::initializer_list<int> levels, const std::string& folder = "woods") {
        const fs::path pack = dir.path() / folder;
        fs::create_directories(pack);
        for (int n : levels) {
            fs::copy_file(testsupport::assetDir() / "level" / "level_(1).plist",
                          pack / ("level_(" + std::to_string(n) + ").plist"));
        }
        return pack;
    }
    shell::PackUse use(const fs::path& pack) {
        return shell::usePack(pack.string(), (dir.path() / "user").string(), 1);
    }

    testsupport::TempDir dir;
};

TEST_F(LevelPackUseTest, ThePacksLevelsNameAndAuthorBecomeTheGamesLevels) {
    const fs::path pack = packWith({1, 2, 3, 4, 5});
    std::ofstream(pack / "pack.ini") << "[pack]\nname = Woods of Wren\nauthor = Ada\n";
    ASSERT_EQ(use(pack).problem, "");
    const ui::LevelSet& levels = ui::levelSet();
    EXPECT_TRUE(levels.pack);
    EXPECT_EQ(levels.count, 5);
    EXPECT_EQ(levels.name, "Woods of Wren");
    EXPECT_EQ(levels.author, "Ada");
    EXPECT_EQ(levels.maxStars(), 15);
    EXPECT_TRUE(levels.isLast(4));
}

TEST_F(LevelPackUseTest, WithoutAPackIniThePackIsNamedAfterItsFolderAndHasNoAuthor) {
    ASSERT_EQ(use(packWith({1}, "Brambles")).problem, "");
    EXPECT_EQ(ui::levelSet().count, 1);
    EXPECT_EQ(ui::levelSet().name, "Brambles");
    EXPECT_EQ(ui::levelSet().author, "");
}

// A level past a gap would be played from the game's own levels of that number: the pack ends
// at the gap.
TEST_F(LevelPackUseTest, ThePackEndsBeforeTheFirstLevelItLacks) {
    ASSERT_EQ(use(packWith({1, 2, 3, 5, 6})).problem, "");
    EXPECT_EQ(ui::levelSet().count, 3);
}

TEST_F(LevelPackUseTest, ARefusedPackLeavesTheGamesOwnLevels) {
    const fs::path pack = packWith({2});
    EXPECT_NE(use(pack).problem, "");
    EXPECT_FALSE(ui::levelSet().pack);
    EXPECT_EQ(ui::levelSet().count, 110);
}

TEST_F(LevelPackUseTest, TheResetBetweenTestsPutsTheGamesOwnLevelsBack) {
    ASSERT_EQ(use(packWith({1, 2})).problem, "");
    ASSERT_TRUE(ui::levelSet().pack);
    shell::resetGameForTests();
    EXPECT_FALSE(ui::levelSet().pack);
    EXPECT_EQ(ui::levelSet().count, 110);
    EXPECT_EQ(ui::levelSet().name, "");
}

}  // namespace
