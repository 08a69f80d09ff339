// Reading a record's files as in-memory images: SQLite opens the bytes (a log laid over them by
// our own replay), so nothing is written beside the files and a full disk does not stop it.
#include "engine/RecordSources.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/RowChecksum.h"
#include "engine/StoreFiles.h"
#include "engine/WalDamage.h"

namespace engine {
namespace {

// A save record holds a few hundred small values; anything near this is not one.
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;

// The rows with their checksum's verdict. A record from before rows carried checksums counts
// every row as sound when the file is whole, and gives nothing when it is not: without a checksum
// nothing tells its rows from damage.
void readRows(sqlite3* db, RecordReading& reading) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT name, type, value, checksum IS row_checksum(name, type, value) "
                       "FROM entries",
                       -1, &rows, nullptr);
    if (!rows && reading.usable)
        sqlite3_prepare_v2(db, "SELECT name, type, value, 1 FROM entries", -1, &rows, nullptr);
    if (!rows) {
        if (!reading.usable) return;
        reading.usable = false;
        reading.why = sqlite3_errmsg(db);
        return;
    }
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        if (!sqlite3_column_int(rows, 3)) {
            ++reading.damagedRows;
            continue;
        }
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_blob(rows, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        reading.rows[std::string(name ? name : "", std::size_t(sqlite3_column_bytes(rows, 0)))] =
            columnValue(rows, type ? type : "", 2);
    }
    if (rc != SQLITE_DONE) {
        reading.usable = false;
        reading.why = sqlite3_errmsg(db);
    }
    sqlite3_finalize(rows);
}

}  // namespace

RecordReading readImage(const std::string& source, const std::string& bytes) {
    RecordReading reading;
    reading.source = source;
    if (bytes.empty()) {
        reading.why = "empty";
        return reading;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        reading.why = db ? sqlite3_errmsg(db) : "no memory";
        sqlite3_close_v2(db);
        return reading;
    }
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    int rc = copy ? SQLITE_OK : SQLITE_NOMEM;
    if (copy) {
        std::memcpy(copy, bytes.data(), bytes.size());
        rc = sqlite3_deserialize(db, "main", copy, sqlite3_int64(bytes.size()),
                                 sqlite3_int64(bytes.size()),
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    }
    if (rc == SQLITE_OK) rc = addRowChecksumFunction(db);
    if (rc != SQLITE_OK) {
        reading.why = sqlite3_errmsg(db);
    } else {
        reading.why = integrityProblems(db);
        reading.usable = reading.why.empty();
        readRows(db, reading);
    }
    sqlite3_close_v2(db);
    return reading;
}

std::vector<RecordReading> readRecordFiles(const std::string& path, LogLoss& log) {
    std::vector<RecordReading> readings;
    std::error_code ec;
    const std::optional<std::string> file = readFileBytes(path, kMaxFileBytes);
    const std::optional<std::string> wal = std::filesystem::exists(path + "-wal", ec)
                                               ? readFileBytes(path + "-wal", kMaxFileBytes)
                                               : std::optional<std::string>();
    if (file) {
        log.logPresent = wal && !wal->empty();
        if (log.logPresent) {
            LogReplay replay = replayLog(*file, *wal);
            log.transactions = replay.transactions;
            log.framesLost = replay.framesLeft;
            log.headerBroken = replay.headerBroken;
            readings.push_back(readImage("the file and " + std::to_string(replay.transactions) +
                                             " whole transactions of its log",
                                         replay.image));
        }
        readings.push_back(readImage(log.logPresent ? "the file without its log" : "the file",
                                     replayLog(*file, {}).image));
    } else {
        RecordReading unreadable;
        unreadable.source = "the file";
        unreadable.why = "cannot be read";
        readings.push_back(unreadable);
    }
    const std::string backup = backupPathFor(path);
    if (std::filesystem::exists(backup, ec)) {
        const std::optional<std::string> bytes = readFileBytes(backup, kMaxFileBytes);
        RecordReading reading = bytes ? readImage(kBackupSource, *bytes) : RecordReading{};
        if (!bytes) reading = {kBackupSource, false, "cannot be read", {}, 0};
        readings.push_back(std::move(reading));
    }
    return readings;
}

}  // namespace engine
