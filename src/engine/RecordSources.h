// Every reading of a damaged or unopenable save record that its files allow, taken without
// writing to any of them: the database file with its log's whole transactions, the file alone,
// and the backup copy. The store rebuilds from the newest of them, filling what it lacks from
// the older ones, instead of throwing an intact file away for an older backup (or for nothing).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/StoreValue.h"

namespace engine {

// The source name of the backup's reading.
inline constexpr const char* kBackupSource = "the backup";

struct RecordReading {
    std::string source;   // what was read, for the log ("the file without its log", ...)
    bool usable = false;  // the bytes opened as a database that passed the integrity check
    std::string why;      // why not, when not usable
    std::map<std::string, StoreValue> rows;  // every row whose checksum holds
    int damagedRows = 0;                     // rows passed over for a failing checksum
};

// What the log at "<path>-wal" held that the reading with it could not use.
struct LogLoss {
    bool logPresent = false;
    int transactions = 0;        // whole transactions laid over the file
    std::size_t framesLost = 0;  // frames of the log's generation after the last whole one
    bool headerBroken = false;
};

// The readings of the record at path, newest first: the file with its log (when it has one),
// the file without its log, and the backup (when there is one). Unreadable ones are listed too,
// with why.
std::vector<RecordReading> readRecordFiles(const std::string& path, LogLoss& log);

// Reads one database image (a file's bytes) as a RecordReading.
RecordReading readImage(const std::string& source, const std::string& bytes);

}  // namespace engine
