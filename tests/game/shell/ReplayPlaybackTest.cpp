// A playback starts from the record values its recording started from, on a scratch record in
// a scratch folder, so the player's own record is never touched by a replayed level.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "play/rules/ReplayFile.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/GameReset.h"
#include "shell/ReplayPlayback.h"
#include "support/TestSupport.h"

namespace {

TEST(ReplayPlayback, RunsOnAScratchRecordHoldingTheRecordedValues) {
    shell::resetGameForTests();
    testsupport::TempDir user;
    engine::FileUtils::instance().setWritablePath(user.path().string());
    Replay replay;
    replay.recordValues = {777, 9, 2, 5, 1, 0, 0, 3, 1, 0, 0, 12, 1, 0, 0};
    ASSERT_EQ(replay.recordValues.size(), replayRecordKeys().size());
    shell::preparePlayback(replay, true);

    const std::string scratch = engine::FileUtils::instance().getWritablePath();
    EXPECT_NE(scratch, user.path().string());
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.close();
    ASSERT_TRUE(store.open((std::filesystem::path(scratch) / record::kRecordFile).string()));
    shell::restorePlaybackRecord();
    record::PlayerRecord& r = record::record();
    EXPECT_EQ(r.get(record::kNutTotalCount), 777);
    EXPECT_EQ(r.get(record::kPassLevel), 9);
    EXPECT_EQ(r.get(record::kLifeCount), 2);
    EXPECT_EQ(r.get(record::bombCountKey(1)), 5);
    EXPECT_TRUE(r.get(record::bombItemEnableKey(1)));
    EXPECT_TRUE(r.get(record::bombItemEnableKey(3)));
    EXPECT_FALSE(r.get(record::bombItemEnableKey(2)));
    EXPECT_EQ(r.get(record::bombCountKey(5)), 12);
    // Flags stay flags, so the game reads them as it reads its own.
    EXPECT_TRUE(std::holds_alternative<bool>(store.allEntries().at("BombItemEnable")));

    store.close();
    shell::dropPlaybackFolder();
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_TRUE(std::filesystem::is_empty(user.path()));
    shell::resetGameForTests();
}

}  // namespace
