// The engine log: printf-style lines to the terminal, optionally mirrored to files and captured
// by tests. The terminal shows only trouble unless the player asks for every line.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes one line (a trailing newline is added). Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

// Text from outside (a package name, a file name a server sent) made safe to print: control
// bytes are written as \xNN, so a line cannot be split or a terminal driven by it.
std::string printableForLog(std::string_view text);

// Trouble is a failure or a refusal the player may want to report; everything else is detail
// (what the game is doing) that only the log files keep by default.
enum class LogLevel { Detail, Trouble };
// Read from the words of the line: "cannot", "failed", "not found", "no such", ... and a
// driver script's "script:LINE:" errors.
LogLevel levelOf(const std::string& line);

// Every line on stderr (true), or only trouble (false, the default).
void setLogVerbose(bool verbose);
// Silences stderr entirely (the files and the sink still get every line); used by noisy
// benchmarks.
void setLogQuiet(bool quiet);

// Also append every line to this file ("" stops mirroring).
void setLogFile(const std::string& path);
// Keeps every line in this file too; once it passes maxBytes it moves to PATH.1 (replacing the
// one before) and a fresh file starts, so a long-lived install never fills the disk.
void setKeptLog(const std::string& path, std::size_t maxBytes);

// Tests capture lines: the sink sees every line after it is set; pass nullptr to remove it.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace engine
