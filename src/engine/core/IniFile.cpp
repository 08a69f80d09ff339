// A small INI reader and writer, and the atomic file write it is saved with.
#include "engine/core/IniFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/core/QuotedText.h"

namespace engine {
namespace {

// Reads INI text into nested maps, writes such maps back as text, edits a text in place and saves
// files to disk. Parsing and editing walk the text separately: the parser stops at its first error
// and keeps values with their line numbers, while the editor keeps raw lines, so comments and
// spacing survive a change. An edit first overwrites keys where they stand and then inserts what
// is left over. Saving writes a temporary file and renames it only after its bytes were flushed.
std::string_view trimmed(std::string_view text) {
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold for bytes from 0x80 up. Since '\r' counts as space, lines ending in "\r\n" parse like
    // those ending in "\n".
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Names a player can type and read back: letters, digits, '_', '-', '.'.
bool isName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// Good for one run, since run moves the collected maps out. A method that sets error_ ends the
// loop in run, so lineNumber_ still names the failing line when the message is built.
class IniParser {
  public:
    IniRead run(std::string_view text) {
        while (error_.empty() && !text.empty()) {
            // The last line may lack a newline: find then gives npos, substr takes the rest, and
            // the step below removes all that remains so the loop ends.
            size_t end = text.find('\n');
            ++lineNumber_;
            line(trimmed(text.substr(0, end)));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
        if (!error_.empty())
            return {std::nullopt, "line " + std::to_string(lineNumber_) + ": " + error_, {}};
        return {std::move(sections_), {}, std::move(lines_)};
    }

  private:
    void line(std::string_view text) {
        if (text.empty() || text.front() == '#' || text.front() == ';') return;
        if (text.front() == '[') return header(text);
        // The first '=' splits the line, so "a = b = c" gives key "a" and value "b = c". An empty
        // value is accepted, an empty key is not.
        size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            error_ = "neither [section] nor key = value";
            return;
        }
        std::string key(trimmed(text.substr(0, equals)));
        if (!section_) {
            error_ = "key " + quoted(key) + " before any [section]";
        } else if (!isName(key)) {
            error_ = "bad key name " + quoted(key);
        } else if (!section_->emplace(key, trimmed(text.substr(equals + 1))).second) {
            error_ = "key " + quoted(key) + " given twice";
        } else {
            (*sectionLines_)[key] = lineNumber_;
        }
    }

    void header(std::string_view text) {
        // For a lone "[", size() - 2 wraps to a huge count that substr clamps, so the name is
        // empty and the check below refuses it.
        std::string name(trimmed(text.substr(1, text.size() - 2)));
        if (text.back() != ']' || !isName(name)) {
            error_ = "bad section header";
            return;
        }
        auto [at, fresh] = sections_.try_emplace(name);
        if (!fresh) error_ = "section [" + name + "] given twice";
        // Pointers to map values stay valid while further sections are inserted, so both can be
        // held until the next header.
        section_ = &at->second;
        sectionLines_ = &lines_[name];
    }

    IniSections sections_;
    // Null until the first header is read, which is how line detects a key outside a section.
    std::map<std::string, std::string>* section_ = nullptr;
    IniLines lines_;
    std::map<std::string, int>* sectionLines_ = nullptr;
    std::string error_;
    int lineNumber_ = 0;
};

}  // namespace

IniRead parseIni(std::string_view text) {
    return IniParser().run(text);
}

std::string formatIni(const IniSections& sections) {
    std::string text;
    for (const auto& [name, keys] : sections) {
        if (!text.empty()) text += '\n';
        text += "[" + name + "]\n";
        for (const auto& [key, value] : keys) text += key + " = " + value + "\n";
    }
    return text;
}

namespace {

// One line of a text being edited, with the section it stands in and the key it sets, if any.
struct EditedLine {
    std::string text;
    std::string section;
    std::string key;
};

std::vector<EditedLine> splitForEdit(std::string_view text) {
    std::vector<EditedLine> lines;
    std::string section;
    while (!text.empty()) {
        // Both min calls cover a last line without a newline. For "a\nb" the first pass cuts 1
        // character and removes 2; the second cuts 1 and removes 1.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::string_view line = trimmed(raw);
        EditedLine edited{std::string(raw), section, {}};
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            section = std::string(trimmed(line.substr(1, line.size() - 2)));
            edited.section = section;
        } else if (!line.empty() && line.front() != '#' && line.front() != ';') {
            edited.key = std::string(trimmed(line.substr(0, line.find('='))));
        }
        lines.push_back(std::move(edited));
    }
    return lines;
}

// Where new keys of a section go: after its last key (or its header), before the blank lines and
// comments that lead into the next section; none when the text has no such section.
std::optional<size_t> endOfSection(const std::vector<EditedLine>& lines, const std::string& name) {
    std::optional<size_t> end;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i].text);
        const bool content = !line.empty() && line.front() != '#' && line.front() != ';';
        // Overwritten at each match, so the last one wins. If a section's header is at index 0,
        // its key at 1 and a blank line at 2, the result is 2 and a new key lands before the
        // blank.
        if (lines[i].section == name && content) end = i + 1;
    }
    return end;
}

}  // namespace

std::string editIni(std::string_view text, const IniSections& changes) {
    std::vector<EditedLine> lines = splitForEdit(text);
    // A shrinking copy of the changes: a key is erased once its line is rewritten, so what remains
    // after the loop has no line yet.
    IniSections missing = changes;
    for (EditedLine& line : lines) {
        auto section = missing.find(line.section);
        if (line.key.empty() || section == missing.end()) continue;
        auto value = section->second.find(line.key);
        if (value == section->second.end()) continue;
        line.text = line.key + " = " + value->second;
        section->second.erase(value);
    }
    for (const auto& [name, keys] : missing) {
        if (keys.empty()) continue;
        std::vector<EditedLine> added;
        // Looked up again for each section, because the insertion before it may have shifted the
        // indexes.
        const std::optional<size_t> end = endOfSection(lines, name);
        if (!end) {
            // A new section is set off by one blank line, unless the text is empty or already ends
            // in one.
            if (!lines.empty() && !trimmed(lines.back().text).empty()) added.push_back({});
            added.push_back({"[" + name + "]", name, ""});
        }
        for (const auto& [key, value] : keys) added.push_back({key + " = " + value, name, key});
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end.value_or(lines.size())),
                     added.begin(), added.end());
    }
    std::string out;
    for (const EditedLine& line : lines) out += line.text + "\n";
    return out;
}

bool writeFileFlushed(const std::string& path, std::string_view contents) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = true;
    while (written && !contents.empty()) {
        // write may take fewer bytes than asked, so the rest is offered again; a result of zero or
        // less ends the loop as a failure.
        ssize_t n = ::write(fd, contents.data(), contents.size());
        written = n > 0;
        if (written) contents.remove_prefix(static_cast<size_t>(n));
    }
    written = written && ::fsync(fd) == 0;
    // close stands first in the condition so the descriptor is released even when an earlier step
    // failed, and its own failure counts too.
    written = ::close(fd) == 0 && written;
    if (!written) std::remove(path.c_str());
    return written;
}

bool writeFileAtomically(const std::string& path, std::string_view contents) {
    // Placed in the same folder so that the rename stays within one file system, where it replaces
    // the target in a single step.
    const std::string temporary = path + ".new";
    if (!writeFileFlushed(temporary, contents)) return false;
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace engine
