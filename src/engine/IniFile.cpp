// A small INI reader and writer, and the atomic file write it is saved with.
#include "engine/IniFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "engine/QuotedText.h"

namespace engine {
namespace {

// Turns INI text into maps of sections and keys, turns such maps back into text, and replaces a
// file's contents in one step. Parsing goes line by line: a header line selects the section that
// the key lines after it fill. The first error ends the parse, and the result then holds a message
// with the line number in place of any sections. Line numbers are collected beside the values,
// under the same section and key names.
std::string_view trimmed(std::string_view text) {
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

class IniParser {
  public:
    IniRead run(std::string_view text) {
        while (error_.empty() && !text.empty()) {
            size_t end = text.find('\n');
            ++lineNumber_;
            line(trimmed(text.substr(0, end)));
            // A last line without a newline takes all that is left, which ends the loop.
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
        // Only the first '=' splits, so "a = b = c" gives key "a" the value "b = c".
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

    // For a lone "[" the length wraps to a huge count, which substr cuts down to the empty rest,
    // and the missing ']' then refuses it.
    void header(std::string_view text) {
        std::string name(trimmed(text.substr(1, text.size() - 2)));
        if (text.back() != ']' || !isName(name)) {
            error_ = "bad section header";
            return;
        }
        auto [at, fresh] = sections_.try_emplace(name);
        if (!fresh) error_ = "section [" + name + "] given twice";
        // Entries of a std::map stay where they are as others are added, so the section can be
        // held by its address.
        section_ = &at->second;
        sectionLines_ = &lines_[name];
    }

    IniSections sections_;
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

// Writes beside the target and renames over it, so a reader of path sees the old contents or the
// new, not a half-written file.
bool writeFileAtomically(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = true;
    while (written && !contents.empty()) {
        // write() may take fewer bytes than asked; the loop goes on with the rest.
        ssize_t n = ::write(fd, contents.data(), contents.size());
        written = n > 0;
        if (written) contents.remove_prefix(static_cast<size_t>(n));
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // an incomplete file.
    written = written && ::fsync(fd) == 0;
    // close() stands first in the condition so that it runs even after a failed write.
    written = ::close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace engine
