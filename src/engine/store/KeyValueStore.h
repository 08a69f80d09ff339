// The persistent key-value settings store: typed values in a SQLite database, safe from any thread.
//
// Durability. The database runs in WAL mode with synchronous=NORMAL and every set is its own
// committed transaction, so a value whose setter has returned survives a crash or a kill of the
// process. flush() runs a full WAL checkpoint, which also makes it survive a power loss, and
// writes the backup copy.
//
// Threads. One connection behind one (recursive) mutex serves every thread. addIntegerForKey is a
// single SQL statement, so concurrent additions never lose an update.
//
// Types. Each value is stored with the type it was written as. Reading it as another type converts:
//
//   stored \ read as   integer (int32)          bool                    float          string
//   integer            itself                   != 0                    (float)v       "%d"
//   bool               0 / 1                    itself                  0.0 / 1.0 "true"/"false"
//   float              truncated toward 0,      != 0 (NaN: true)        itself         shortest
//   text
//                      clamped; NaN: default                                           that reads
//                      back
//   string             leading integer prefix   "true"/"false" (any     leading number itself
//                      ("12abc" -> 12, " -3"    case), else its number  ("1.5x"->1.5)
//                      -> -3), clamped; no      != 0; no number:
//                      digits: the default      the default
//
// A key that was never written reads as the caller's default. addIntegerForKey reads the stored
// value by the same integer rule, except that a value with no integer reading counts as 0; the sum
// saturates at the 32-bit limits and the key becomes an integer.
//
// Damage. SQLite keeps no checksums of its pages, so every row carries a CRC-32 of its name, type
// and value (the rule lives in RowChecksum.h), checked on every read. A row that fails it is
// logged, dropped, and restored from the backup when the backup holds it; otherwise the key reads
// as never written. Opening checks the whole record: SQLite's full integrity check, every row's
// checksum, and the write-ahead log for a damaged frame that would make SQLite drop later
// acknowledged writes in silence (WalDamage.h). Keys the backup holds and the record lacks are
// restored too (no key is ever removed, so such a key was lost). One log line says what was
// restored. A record written before rows had checksums gains them on open, every key kept.
//
// Backup. Every flush(), and the close, writes "<path>.backup" with SQLite's online backup: into
// "<path>.backup-new", renamed over the old copy only when whole, after repairing any damaged
// row so damage is never copied. A database that is unusable (garbage bytes, a folder in its
// place, damaged pages, a damaged log) is moved aside to "<path>.corrupt-<n>" together with its
// -wal and -shm, logged, and the record is rebuilt from every reading its files allow
// (RecordSources.h), newest first: the file with its log's whole transactions, the file without
// its log, the backup. The newest that opens gives every row whose checksum holds; an older one
// gives only keys the newer lack. The log says how many values came from where, and what of the
// log was lost. A damaged backup is moved aside to "<path>.backup.corrupt-<n>"; with nothing
// readable the record starts fresh and every file is kept. If no file can be made at all (an
// unwritable folder) the store keeps working in memory and logs that its values will not
// survive the process. Failures never throw.
//
// The log. Every checkpoint truncates the log (flush(), a disk that refuses a write, and the
// store's own checkpoint once the log holds a thousand frames), so the file never
// holds a page that frames still in the log would lay an older copy over (WalDamage.h).
//
// A full disk. A write the file refuses (no space, an I/O error) is tried once more after a
// checkpoint that truncates the log; if that fails too, the write is kept in memory, newer than
// the file, and every read returns it, so the game goes on with what it set. Kept writes stay
// the transactions they came in (a single set is one), in order: each later write first saves
// the kept ones, all of them oldest first in one commit, and while they are still kept it is
// kept behind them, so the file only ever holds the record as it stood after some transaction.
// savingFails() is true while anything is kept so (the game shows a notice). Failures are logged
// once per kind until saving works again.
//
// A file that will not open. When the file exists but SQLite cannot open it for writing (a full
// disk refuses its -shm, an I/O error), the store does not pretend to be a new player: it reads
// the record from the file's bytes (RecordSources.h, with its log, writing nothing), runs on
// those values in memory with savingFails() true, tries to open the file again at each write
// (at most once a second) and at every flush() and close(), and once it opens saves the run's
// transactions into it in order.
//
// Before open(). A store that has not been opened keeps its values in memory and logs the first
// such use; open() then writes every value set so far into the file (they are later than anything
// the file holds), so nothing set before the game opened its record is lost silently.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct RecordReading;

class KeyValueStore {
  public:
    using Value = StoreValue;

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store (never destroyed); the game opens it in the writable folder at launch
    // and may close() it at shutdown.
    static KeyValueStore& shared();

    // Opens (or creates) the database file at path, closing any file open before. Returns true
    // when the values live in a file, false when the store fell back to memory (with the
    // file's values when it exists but would not open; see A file that will not open).
    bool open(const std::string& path);
    // Checkpoints and closes the file; later uses go to memory again, as before open().
    void close();
    bool isOpen() const;
    std::string path() const;

    std::int32_t getIntegerForKey(const std::string& key, std::int32_t defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setIntegerForKey(const std::string& key, std::int32_t value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Adds delta to the key's integer in one statement and returns the new value.
    std::int32_t addIntegerForKey(const std::string& key, std::int32_t delta);

    bool hasKey(const std::string& key);
    // Every key with its value in the type it was written as, ordered by key.
    std::map<std::string, Value> allEntries();

    // Runs body inside one transaction: every set it makes (on this thread) joins the transaction,
    // and other threads wait until it ends. Commits when body returns true and no statement
    // failed; otherwise rolls everything back. Returns true when committed to the file. When the
    // disk refuses the commit, the writes are kept in memory whole (see A full disk) and it
    // returns false. Nests (savepoints).
    bool runInTransaction(const std::function<bool()>& body);

    // Makes everything written durable against power loss (a full WAL checkpoint) and writes the
    // backup copy. Inside a transaction this runs when the outermost transaction commits.
    void flush();

    // Called after each write outside a transaction, each committed transaction and each flush
    // has reached the file: the browser copies the file to its own storage then. Empty: nobody.
    void setSavedListener(std::function<void()> listener);

    // Counts every change of what a read may return: each set and addition that reached the
    // store, each open and close, each rolled-back transaction. A cache of values stays valid
    // while the count it saw stays the same.
    std::uint64_t revision() const { return revision_.load(); }

    // True while some value could not be written to the file (a full disk, an I/O error) and
    // lives only in memory, or while the copy of the file the platform keeps is refused; false
    // again once every such value is saved and the copy lands. Safe to poll from any thread, once
    // a frame.
    bool savingFails() const { return savingFails_.load() || copyRefused_.load(); }
    // The browser keeps the file in its own storage, which a private window or a refused quota
    // denies it: the values then last only as long as the page, as a full disk's do.
    void setCopyRefused(bool refused) { copyRefused_.store(refused); }

  private:
    struct Statements;
    using Writes = std::vector<std::pair<std::string, Value>>;

    int connect(const std::string& path, std::string& why);
    int addChecksumColumn();
    bool openFile(const std::string& path);
    void openMemory();
    void dropConnection();
    void closeConnection();
    void warnIfUnopened();
    void noteFailure(const char* what, const std::string& key);

    // Damage: rows whose checksum fails, repaired from the backup.
    std::vector<std::string> damagedRows();
    void dropRow(const std::string& key);
    bool rowPresent(const std::string& key);
    void repairRows(const std::vector<std::string>& damaged);
    void reconcileWithBackup();
    std::string restoreFromBackup(const std::function<bool(const std::string&)>& want,
                                  std::vector<std::string>& restored);
    void makeBackup();
    // A damaged record: moved aside, rebuilt from every reading of its files, newest first.
    bool rebuild(const std::string& path, std::string why);
    std::string writeReadings(const std::vector<RecordReading>& readings, Writes* kept);

    bool read(const std::string& key, Value& out);
    bool hasRow(const std::string& key);
    bool writeRow(const std::string& key, const Value& value);
    void write(const std::string& key, const Value& value);
    std::optional<std::int32_t> addRow(const std::string& key, std::int32_t delta);

    // A disk that refuses writes: free the log and try once more, else keep writes in memory.
    bool freeLogSpace();
    bool keeping() const { return !kept_.empty() || !waitingFor_.empty(); }
    void keepUnsaved(const Writes& writes);
    void saveEarlier(bool now);
    void saveUnsaved();
    bool saveTransaction(const Writes& writes);
    bool commitAgain();
    // A file that would not open: run on what it holds, try again now and then.
    void runOnReadings(const std::string& path, const std::string& why,
                       const std::vector<RecordReading>& readings, bool keepAll);
    void reopen(bool now);

    bool execute(const char* sql);
    void rollBack();
    void flushNow();
    void checkpoint();
    void tellSaved();

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::string path_;
    bool warnedUnopened_ = false;
    int transactionDepth_ = 0;
    std::function<void()> savedListener_;
    int failures_ = 0;
    bool flushPending_ = false;
    std::atomic<std::uint64_t> revision_{0};
    // Transactions the file refused, oldest first, and the values they leave; reads see these
    // values first.
    std::vector<Writes> kept_;
    std::map<std::string, Value> unsaved_;
    // The file that exists but would not open, and when it was last tried.
    std::string waitingFor_;
    std::chrono::steady_clock::time_point lastReopen_{};
    // Every write of the open transaction, as the value it left (an addition as its sum).
    Writes transactionWrites_;
    std::set<std::string> loggedFailures_;
    int quietFailures_ = 0;
    std::atomic<bool> savingFails_{false};
    std::atomic<bool> copyRefused_{false};
};

}  // namespace engine
