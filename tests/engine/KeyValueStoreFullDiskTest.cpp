// A save record on a disk that fills up: a real tmpfs with a size limit, mounted by the test.
// The game must go on with what it set, say once that saving fails, and save it all once space
// comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Entries = std::map<std::string, KeyValueStore::Value>;
using testsupport::LogCapture;
using testsupport::TempDir;

class KeyValueStoreFullDisk : public testing::Test {
  protected:
    TempDir dir;
    fs::path disk = dir.path() / "disk";
    testsupport::SmallDisk small{disk, "256k"};

    void SetUp() override {
        if (!small.mounted())
            GTEST_SKIP() << "no small tmpfs to fill (" << small.why()
                         << "); the full-disk behaviour needs a real full file system";
    }
};

TEST_F(KeyValueStoreFullDisk, ValuesStayReadableTheFailureIsSaidOnceAndAllIsSavedWhenSpaceReturns) {
    const std::string record = (disk / "save.sqlite").string();
    KeyValueStore store;
    ASSERT_TRUE(store.open(record));
    store.setIntegerForKey("nutTotalCount", 20);
    small.fill();

    LogCapture log;
    constexpr int kWrites = 400;
    for (int i = 0; i < kWrites; ++i) store.setIntegerForKey("level_" + std::to_string(i), i);
    const std::int32_t gold = store.addIntegerForKey("nutTotalCount", 5);
    const bool batched = store.runInTransaction([&] {
        store.setIntegerForKey("lifeCount", 4);
        store.setIntegerForKey("second", 30);
        return true;
    });
    EXPECT_TRUE(store.savingFails());
    EXPECT_FALSE(batched) << "the disk holds nothing of the transaction";
    // The game reads back what it set, as if it had been saved.
    EXPECT_EQ(gold, 25);
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount"), 25);
    EXPECT_EQ(store.getIntegerForKey("lifeCount"), 4);
    EXPECT_EQ(store.getIntegerForKey("second"), 30);
    for (int i = 0; i < kWrites; ++i)
        ASSERT_EQ(store.getIntegerForKey("level_" + std::to_string(i), -1), i);
    int failureLines = 0;
    for (const std::string& line : log.lines) failureLines += line.find("failed") != line.npos;
    EXPECT_LE(failureLines, 4) << "one line per kind of failure, not one per write";
    EXPECT_TRUE(log.contains("saving fails;"));

    small.emptyBallast();
    store.setBoolForKey("isRetry", true);
    EXPECT_FALSE(store.savingFails());
    EXPECT_TRUE(log.contains("saving works again"));
    store.close();

    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(record));
    EXPECT_EQ(reopened.getIntegerForKey("nutTotalCount"), 25);
    EXPECT_EQ(reopened.getIntegerForKey("lifeCount"), 4);
    EXPECT_EQ(reopened.getIntegerForKey("second"), 30);
    EXPECT_TRUE(reopened.getBoolForKey("isRetry"));
    for (int i = 0; i < kWrites; ++i)
        ASSERT_EQ(reopened.getIntegerForKey("level_" + std::to_string(i), -1), i);
}

// A player eight levels in, the record closed cleanly (no log, no -shm beside it).
Entries eightLevelsIn(const std::string& record) {
    KeyValueStore store;
    EXPECT_TRUE(store.open(record));
    store.runInTransaction([&] {
        for (int level = 1; level <= 8; ++level) {
            store.setIntegerForKey("level_" + std::to_string(level) + "_HightScore", level * 500);
            store.setIntegerForKey("level_" + std::to_string(level) + "_star", 3);
        }
        store.setIntegerForKey("passLevel", 8);
        store.setIntegerForKey("nutTotalCount", 640);
        return true;
    });
    Entries entries = store.allEntries();
    store.close();
    return entries;
}

// The run's play: level 9 won (one transaction) and gold from a treasure box.
void playLevelNine(KeyValueStore& store) {
    store.runInTransaction([&] {
        store.setIntegerForKey("passLevel", 9);
        store.setIntegerForKey("level_9_HightScore", 4470);
        store.setIntegerForKey("level_9_star", 2);
        return true;
    });
    store.addIntegerForKey("nutTotalCount", 594);
}

Entries afterLevelNine(Entries entries) {
    entries["passLevel"] = std::int32_t{9};
    entries["level_9_HightScore"] = std::int32_t{4470};
    entries["level_9_star"] = std::int32_t{2};
    entries["nutTotalCount"] = std::int32_t{1234};
    return entries;
}

// SQLite cannot make its -shm on a full disk, so the file does not open; the record in it is
// whole all the same and must not read as a new player's.
TEST_F(KeyValueStoreFullDisk, ARecordThatWillNotOpenIsReadFromItsFileAndTheRunIsSavedWhenItOpens) {
    const std::string record = (disk / "save.sqlite").string();
    const Entries saved = eightLevelsIn(record);
    small.fill();

    LogCapture log;
    KeyValueStore store;
    ASSERT_FALSE(store.open(record)) << "the full disk was expected to refuse the file";
    EXPECT_TRUE(log.contains("cannot open for writing (disk I/O error)"));
    EXPECT_TRUE(log.contains("playing on with 18 values restored from the file"));
    EXPECT_TRUE(store.savingFails()) << "the game shows the save notice";
    EXPECT_EQ(store.allEntries(), saved);
    EXPECT_EQ(store.getIntegerForKey("passLevel"), 8);

    playLevelNine(store);
    EXPECT_EQ(store.allEntries(), afterLevelNine(saved));
    store.flush();
    EXPECT_TRUE(store.savingFails()) << "the disk is still full";

    small.emptyBallast();
    store.flush();  // a flush tries the file at once; a write tries it at most once a second
    EXPECT_FALSE(store.savingFails());
    EXPECT_TRUE(log.contains("the file opens again; saving the 2 transactions kept in memory"));
    EXPECT_TRUE(log.contains("saving works again"));
    store.setIntegerForKey("lifeCount", 4);
    store.close();

    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(record));
    Entries expected = afterLevelNine(saved);
    expected["lifeCount"] = std::int32_t{4};
    EXPECT_EQ(reopened.allEntries(), expected);
}

TEST_F(KeyValueStoreFullDisk, ARecordThatNeverOpensKeepsWhatItHeldWhenTheGameQuits) {
    const std::string record = (disk / "save.sqlite").string();
    const Entries saved = eightLevelsIn(record);
    small.fill();
    {
        LogCapture log;
        KeyValueStore store;
        ASSERT_FALSE(store.open(record));
        playLevelNine(store);
        store.close();
        EXPECT_TRUE(
            log.contains("closing with 4 values in 2 transactions that could not be saved"));
    }
    small.emptyBallast();
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(record));
    EXPECT_EQ(reopened.allEntries(), saved);
}

// A disk with a little room again: a small later write would fit where an earlier, bigger
// transaction does not. Landing it first would leave the file with the later gold and without
// the level it came after.
TEST_F(KeyValueStoreFullDisk, AWriteNeverLandsBeforeAnEarlierTransactionTheDiskRefused) {
    const std::string record = (disk / "save.sqlite").string();
    const Entries saved = eightLevelsIn(record);
    KeyValueStore store;
    ASSERT_TRUE(store.open(record));
    small.fill();
    const std::string replay(64 * 1024, 'r');
    EXPECT_FALSE(store.runInTransaction([&] {
        store.setIntegerForKey("passLevel", 9);
        store.setIntegerForKey("level_9_HightScore", 4470);
        store.setStringForKey("level_9_replay", replay);
        return true;
    }));
    // Room for a page or two of the log, not for the replay.
    const fs::path ballast = disk / "ballast";
    fs::resize_file(ballast, fs::file_size(ballast) - 24 * 1024);
    EXPECT_EQ(store.addIntegerForKey("nutTotalCount", 594), 1234);
    EXPECT_EQ(store.getStringForKey("level_9_replay"), replay);
    store.close();

    small.emptyBallast();
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(record));
    EXPECT_EQ(reopened.allEntries(), saved) << "neither the level nor the gold after it";
    reopened.close();

    // Once the disk has room, both land, in order.
    KeyValueStore again;
    ASSERT_TRUE(again.open(record));
    small.fill();
    again.runInTransaction([&] {
        again.setIntegerForKey("passLevel", 9);
        again.setStringForKey("level_9_replay", replay);
        return true;
    });
    fs::resize_file(ballast, fs::file_size(ballast) - 24 * 1024);
    again.addIntegerForKey("nutTotalCount", 594);
    small.emptyBallast();
    again.setIntegerForKey("lifeCount", 4);
    EXPECT_FALSE(again.savingFails());
    again.close();
    KeyValueStore last;
    ASSERT_TRUE(last.open(record));
    EXPECT_EQ(last.getIntegerForKey("passLevel"), 9);
    EXPECT_EQ(last.getStringForKey("level_9_replay"), replay);
    EXPECT_EQ(last.getIntegerForKey("nutTotalCount"), 1234);
    EXPECT_EQ(last.getIntegerForKey("lifeCount"), 4);
}

}  // namespace
