// The engine log: printf-style lines to stderr, optionally mirrored to a file and captured by
// tests.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// Writes one line (a trailing newline is added). Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

// Also append every line to this file ("" stops mirroring).
void setLogFile(const std::string& path);

// Tests capture lines: the sink sees every line after it is set; pass nullptr to remove it.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Silences stderr (the file and the sink still get every line); used by noisy benchmarks.
void setLogQuiet(bool quiet);

}  // namespace engine
