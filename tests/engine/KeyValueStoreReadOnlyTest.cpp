// A save record the game may read but not write is logged with that reason, not with SQLite's
// "not an error" left over from the open that worked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "support/TestSupport.h"

namespace {

TEST(KeyValueStoreReadOnly, TheLogGivesTheRealReason) {
    // Permissions do not stop root, so there the file would simply be writable.
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    testsupport::TempDir dir;
    const std::filesystem::path record = dir.path() / "save.sqlite";
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(record.string()));
        store.setIntegerForKey("coins", 3);
        store.close();
    }
    std::filesystem::permissions(record, std::filesystem::perms::owner_read);
    testsupport::LogCapture log;
    engine::KeyValueStore store;
    store.open(record.string());
    store.close();
    EXPECT_TRUE(log.contains("opened read-only: the file cannot be written")) << log.lines.size();
    EXPECT_FALSE(log.contains("not an error"));
}

}  // namespace
