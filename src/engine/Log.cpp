// The engine log: printf-style lines to stderr, optionally mirrored to a file and captured by
// tests.
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Formats each line before taking the lock, then writes it under one mutex to stderr, the file and
// the sink, so that lines from different threads stay whole. The setters take the same mutex, so a
// change falls between two lines. The state is a function-local static, built on first use.
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    LogSink sink;
    bool quiet = false;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void logv(const char* format, va_list args) {
    // Measuring uses up an argument list, so it gets a copy and args stays fresh for the real
    // formatting.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);

    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
    }
    // Runs with the mutex held, so a sink must not log or call a setter.
    if (s.sink) s.sink(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

void setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void setLogQuiet(bool quiet) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

}  // namespace engine
