// A small INI reader and writer: "[section]" headers, "key = value" lines, and whole-line
// comments starting with '#' or ';'. Values are kept as written (trimmed); a '#' inside a value
// is part of it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Section name -> key -> value, in name order.
using IniSections = std::map<std::string, std::map<std::string, std::string>>;

// Section name -> key -> the line (from 1) it was read from, so a value the game cannot use is
// named by its line.
using IniLines = std::map<std::string, std::map<std::string, int>>;

struct IniRead {
    std::optional<IniSections> sections;  // missing when the text is broken
    std::string error;                    // "line N: what is wrong"
    IniLines lines;                       // of every key read, when the text is whole
};

// Broken: a key outside any section, a line that is neither header, key nor comment, an empty
// name, a section or key given twice (which one was meant is a guess we do not make).
IniRead parseIni(std::string_view text);
// The text parseIni reads back into the same sections.
std::string formatIni(const IniSections& sections);
// `text` (an INI text parseIni reads whole) with the keys of `changes` set: a key already there
// gets its new value on its own line, a key not there yet is added after the last line of its
// section, and a section not there yet is added at the end. Every other line, the player's
// comments and blank lines among them, stays as it was, in its place.
std::string editIni(std::string_view text, const IniSections& changes);

// Writes the file so that a crash leaves either the old file or the new one, never half of
// one: a temporary beside it, flushed to disk, renamed over it. False (nothing changed) when
// the folder cannot take it.
bool writeFileAtomically(const std::string& path, std::string_view contents);
// Writes the whole file and flushes it to disk, for a caller that renames it into place
// itself (several files that change together); false, and nothing left, when it cannot.
bool writeFileFlushed(const std::string& path, std::string_view contents);

}  // namespace engine
