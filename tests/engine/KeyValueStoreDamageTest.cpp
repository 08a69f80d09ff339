// A save record whose keys are out of order passes SQLite's quick check; the store must still
// treat it as damaged, or a lookup misses a key that the next write then duplicates.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

TEST(KeyValueStoreDamage, KeysOutOfOrderAreMovedAsideAndTheFreshRecordIsConsistent) {
    testsupport::TempDir dir;
    std::filesystem::path record = dir.path() / "save.sqlite";
    std::filesystem::copy_file(
        testsupport::sourceDir() / "tests/fuzz/corpus/KeyValueStore/keys-out-of-order.sqlite",
        record);
    engine::KeyValueStore store;
    ASSERT_TRUE(store.open(record.string()));
    EXPECT_TRUE(std::filesystem::exists(record.string() + ".corrupt-1"));
    EXPECT_FALSE(store.hasKey("coins"));
    std::int32_t coins = store.addIntegerForKey("coins", 5);
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(store.getIntegerForKey("coins"), 5);
    store.close();
}

}  // namespace
