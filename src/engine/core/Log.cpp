// The engine log: printf-style lines to the terminal, optionally mirrored to files and captured
// by tests.
#include "engine/core/Log.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

// One file the log appends to, moved aside to PATH.1 when it outgrows its limit.
class LogFile {
  public:
    ~LogFile() { close(); }

    void open(const std::string& path, std::size_t limit) {
        // Closing first lets a second open switch files without leaking the old one. With an empty
        // path file_ then stays null, and write does nothing.
        close();
        path_ = path;
        limit_ = limit;
        if (path.empty()) return;
        file_ = std::fopen(path.c_str(), "a");
        if (!file_) return;
        // The starting position seeds size_, so text already in the file can count towards the
        // limit; a failed ftell counts as 0.
        long at = std::ftell(file_);
        size_ = at > 0 ? static_cast<std::size_t>(at) : 0;
        if (full()) rotate();
    }

    void write(const std::string& line) {
        if (!file_) return;
        std::fprintf(file_, "%s\n", line.c_str());
        // Flushed line by line, so the lines before a crash of the process have already left its
        // buffer.
        std::fflush(file_);
        // The 1 is the newline. The check follows the write, so a file can pass its limit by part
        // of a line: with limit 100 and size 95, a 9-character line makes 105, and the next line
        // starts the fresh file.
        size_ += line.size() + 1;
        if (full()) rotate();
    }

  private:
    bool full() const { return limit_ > 0 && size_ >= limit_; }

    // Needs an open file. If reopening fails, file_ is null and later writes are dropped without
    // an error.
    void rotate() {
        std::fclose(file_);
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        file_ = std::fopen(path_.c_str(), "w");
        size_ = 0;
    }

    void close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }

    FILE* file_ = nullptr;
    std::string path_;
    std::size_t limit_ = 0;  // 0: no limit
    std::size_t size_ = 0;
};

// Whoever touches these fields holds the mutex, including while the files and the sink are
// written.
struct LogState {
    std::mutex mutex;
    LogFile copy;  // --log FILE
    LogFile kept;  // the user folder's own log
    LogSink sink;
    bool verbose = false;
    bool quiet = false;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& state() {
    static LogState s;
    return s;
}

// How the engine and the game word a failure. Lines that merely say a screen is not built yet
// stay detail: they are the game's own progress, nothing a player can act on.
constexpr std::string_view kTroubleWords[] = {
    "cannot",         "could not",      "failed",  "not found", "missing",        "refused",
    "unusable",       "no such",        "unknown", "wrong",     "not valid",      "larger than",
    "exception",      "not registered", "is null", "no memory", "no free",        "no texture",
    "no renderer",    "no software",    "no font", "no audio",  "no environment", "no static",
    "no first scene", "warning",
};

// A driver script's error: "script:12: message".
bool isScriptError(std::string_view line) {
    constexpr std::string_view prefix = "script:";
    if (line.substr(0, prefix.size()) != prefix) return false;
    size_t i = prefix.size();
    size_t digits = i;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    // For "script:12: message" digits is 7 and i stops at 9, on the colon. Without a digit i
    // equals digits and the line is no script error.
    return i > digits && i < line.size() && line[i] == ':';
}

}  // namespace

LogLevel levelOf(const std::string& line) {
    if (isScriptError(line)) return LogLevel::Trouble;
    // A plain, case-sensitive substring search: "cannot" matches anywhere in the line, "Cannot"
    // does not.
    for (std::string_view word : kTroubleWords) {
        if (line.find(word) != std::string::npos) return LogLevel::Trouble;
    }
    return LogLevel::Detail;
}

void logv(const char* format, va_list args) {
    // The text is formatted twice, first to measure and then to write. A va_list can be walked
    // just once, so the measuring pass uses a copy.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);

    LogState& s = state();
    // Taken after formatting and held through the sink call. The mutex is not recursive, so a sink
    // must not log or call the setters here.
    std::lock_guard lock(s.mutex);
    // Quiet wins over verbose, and neither affects the files or the sink below.
    if (!s.quiet && (s.verbose || levelOf(line) == LogLevel::Trouble)) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    s.copy.write(line);
    s.kept.write(line);
    if (s.sink) s.sink(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

void setLogVerbose(bool verbose) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

void setLogQuiet(bool quiet) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.copy.open(path, 0);
}

void setKeptLog(const std::string& path, std::size_t maxBytes) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.kept.open(path, maxBytes);
}

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

std::string printableForLog(std::string_view text) {
    std::string out;
    // Reading bytes as unsigned keeps those from 0x80 up, such as UTF-8 text, out of the control
    // range. A newline becomes the four characters \x0a.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace engine
