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

}  // namespace
