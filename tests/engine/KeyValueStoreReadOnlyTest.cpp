// A save record the game may read but not write is logged with that reason, not with SQLite's
// "not an error" left over from the open that worked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

// Permissions do not stop root, so a test run as root checks the file as "nobody": the body
// runs in a child that has given root up. True when the body said so.
bool withoutRoot(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(KeyValueStoreReadOnly, TheLogGivesTheRealReason) {
    testsupport::TempDir dir;
    // The child may be "nobody": it must be able to make its record in the folder.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::filesystem::path record = dir.path() / "save.sqlite";
    const bool reasonGiven = withoutRoot([&record] {
        {
            engine::KeyValueStore store;
            if (!store.open(record.string())) return false;
            store.setIntegerForKey("coins", 3);
            store.close();
        }
        std::filesystem::permissions(record, std::filesystem::perms::owner_read);
        testsupport::LogCapture log;
        engine::KeyValueStore store;
        store.open(record.string());
        store.close();
        return log.contains("opened read-only: the file cannot be written") &&
               !log.contains("not an error");
    });
    EXPECT_TRUE(reasonGiven);
}

// A record in a folder that takes no change at all is still the player's: read, not replaced
// by a new player's, and the game says it cannot save.
TEST(KeyValueStoreReadOnly, ARecordInAReadOnlyFolderIsReadAndSavingSaidToFail) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const fs::path folder = dir.path() / "user";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    const fs::path record = folder / "save.sqlite";
    ASSERT_TRUE(withoutRoot([&] {
        engine::KeyValueStore store;
        if (!store.open(record.string())) return false;
        store.setIntegerForKey("passLevel", 8);
        store.close();
        return true;
    }));
    fs::permissions(record, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const bool read = withoutRoot([&] {
        testsupport::LogCapture log;
        engine::KeyValueStore store;
        const bool inFile = store.open(record.string());
        const bool kept = store.getIntegerForKey("passLevel") == 8 && store.savingFails();
        store.setIntegerForKey("passLevel", 9);
        const bool plays = store.getIntegerForKey("passLevel") == 9;
        store.close();
        return !inFile && kept && plays && log.contains("playing on with 1 values restored");
    });
    fs::permissions(folder, fs::perms::all);
    EXPECT_TRUE(read);
    engine::KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(record.string()));
    EXPECT_EQ(reopened.getIntegerForKey("passLevel"), 8) << "the file was left as it was";
}

}  // namespace
