// Integrity check, moving aside and the backup copy of the settings store's database.
#include "engine/store/StoreFiles.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/store/RowChecksum.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Any rows the statement gives are dropped. The caller gets SQLite's result code, and the message
// stays on the connection for it to read.
int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

std::string integrityProblems(sqlite3* db) {
    std::string result;
    const int rc = sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            // Zero lets sqlite3_exec go on to the next problem found; any other value would abort
            // the check.
            return 0;
        },
        &result, nullptr);
    // A check that could not run counts as a problem too, so an empty result means the check ran
    // and answered "ok".
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    return result == "ok" ? std::string() : "integrity check: " + result;
}

std::string moveAside(const std::string& path, std::string& why) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        // symlink_status looks at a link itself, so even a dangling link counts as a taken name.
        // With ".corrupt-1" and ".corrupt-2" there, n stops at 3.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (ec) {
            why = ec.message();
            return {};
        }
        // The journal files belong to the old database: without its -wal the copy kept would
        // lack the newest writes that were the very reason to keep it.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
        }
        return aside;
    }
}

std::string backupPathFor(const std::string& path) {
    return path + ".backup";
}

bool writeBackup(sqlite3* db, const std::string& backupPath, std::string& why) {
    const std::string fresh = backupPath + "-new";
    std::error_code ec;
    // An earlier copy that was cut short may have left this file; a missing one is no error.
    fs::remove(fresh, ec);
    sqlite3* copy = nullptr;
    int rc =
        sqlite3_open_v2(fresh.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
        if (backup) {
            // -1 copies all the pages in one step.
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        // The backup calls leave their error on the destination connection, a failed init
        // included, so this one code answers for all of them.
        rc = sqlite3_errcode(copy);
        // The copy is read alone, without the live record's log: a plain journal mode.
        if (rc == SQLITE_OK) rc = execute(copy, "PRAGMA journal_mode=DELETE");
    }
    // The handle is null only when SQLite could not allocate it. The message has to be read before
    // the close below frees it.
    if (rc != SQLITE_OK) why = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    sqlite3_close_v2(copy);
    if (rc == SQLITE_OK) fs::rename(fresh, backupPath, ec);
    if (rc == SQLITE_OK && !ec) return true;
    if (ec) why = ec.message();
    fs::remove(fresh, ec);
    return false;
}

BackupFile::~BackupFile() {
    // The statement goes before its connection. Both calls accept null, so an object never opened
    // can be destroyed too.
    sqlite3_finalize(rows_);
    sqlite3_close_v2(db_);
}

bool BackupFile::open(const std::string& backupPath, std::string& why) {
    int rc = sqlite3_open_v2(backupPath.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    // The query below calls row_checksum, so the function must be registered before it is
    // prepared.
    if (rc == SQLITE_OK) rc = addRowChecksumFunction(db_);
    if (rc == SQLITE_OK) {
        // IS gives 0 or 1 even for a null checksum, where = would give null.
        rc = sqlite3_prepare_v2(db_,
                                "SELECT name, type, value, checksum IS row_checksum(name, type, "
                                "value) FROM entries",
                                -1, &rows_, nullptr);
    }
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    why = integrityProblems(db_);
    return why.empty();
}

int BackupFile::forEachSoundRow(const std::function<void(sqlite3_stmt* row)>& take) {
    int damaged = 0;
    while (sqlite3_step(rows_) == SQLITE_ROW) {
        if (sqlite3_column_int(rows_, 3))
            take(rows_);
        else
            ++damaged;
    }
    // Back to the first row, so the rows can be walked again.
    sqlite3_reset(rows_);
    return damaged;
}

}  // namespace engine
