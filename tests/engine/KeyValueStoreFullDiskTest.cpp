// A save record on a disk that fills up: a real tmpfs with a size limit, mounted by the test.
// The game must go on with what it set, say once that saving fails, and save it all once space
// comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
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

}  // namespace
