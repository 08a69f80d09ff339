// The files around the settings store's database: its integrity check, moving a damaged file
// aside with its journal files, and the backup copy (written whole, read back row by row).
#pragma once

#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What SQLite's full integrity check finds wrong with db, empty when it is whole. The full
// check, not the quick one: a record whose keys are out of order passes the quick one, and then
// a lookup misses a key that the next insert duplicates. The record is small.
std::string integrityProblems(sqlite3* db);

// Renames path to the first free "<path>.corrupt-<n>", with its -wal and -shm files beside it
// under the new name. Returns the new name, or empty (and why) when it cannot be moved.
std::string moveAside(const std::string& path, std::string& why);

// The backup copy of the database at path.
std::string backupPathFor(const std::string& path);

// Copies db's database to backupPath with SQLite's online backup: into "<backupPath>-new" first,
// then renamed over the old copy, so a copy that fails part-way never replaces a good one.
bool writeBackup(sqlite3* db, const std::string& backupPath, std::string& why);

// A backup copy opened read-only.
class BackupFile {
  public:
    BackupFile() = default;
    ~BackupFile();
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    // Opens the copy and checks it whole; false (and why) when it is unusable.
    bool open(const std::string& backupPath, std::string& why);
    // Calls take(row) for every row whose checksum holds, the row's columns being name, type and
    // value; returns how many rows failed their checksum.
    int forEachSoundRow(const std::function<void(sqlite3_stmt* row)>& take);

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* rows_ = nullptr;
};

}  // namespace engine
