// The player record as a portable document: what --export-save writes and --import-save reads
// back, so progress can move to another machine.
//
// The document is JSON: {"version": 1, "record": {"<key>": value, ...}}. It holds every key of
// the record's table that the record holds, each as the JSON type of its key: integer keys as
// whole numbers, float keys as numbers, bool keys as true/false, string keys as strings.
//
// A document read back is checked whole before anything is written: the version, that every key
// is one of the table's, that each value has its key's type, and that each value is one the game
// can have made (the bounds are in saveValueProblem()). The first bad entry is named.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/KeyValueStore.h"
#include "record/PlayerRecord.h"

namespace record {

inline constexpr int kSaveDocumentVersion = 1;

using SaveEntries = std::map<std::string, engine::KeyValueStore::Value>;

// The document for these entries (keys outside the table are left out). A string that is not
// valid UTF-8 (a catalogue written by a broken server) is written with each bad byte replaced
// by U+FFFD rather than stopping the export.
std::string saveDocument(const SaveEntries& entries);

struct SaveReading {
    std::optional<SaveEntries> entries;
    std::string problem;  // the first bad entry, when entries is empty
};

// The entries of a document, or the first thing wrong with it.
SaveReading readSaveDocument(const std::string& text);

// Why value cannot be the key's value ("" when it can); the key is one of the table's and the
// value already has its type.
std::string saveValueProblem(const std::string& key, const engine::KeyValueStore::Value& value);

// Every key of the table the record holds, read as its table type.
SaveEntries recordEntries(PlayerRecord& record);

// Writes entries over the record in one transaction: every key they hold, and the first-launch
// value of every table key they lack. True when committed.
bool replaceRecord(PlayerRecord& record, const SaveEntries& entries);

}  // namespace record
