// The player record as a portable document: what --export-save writes and --import-save reads
// back, so progress can move to another machine.
//
// The document is JSON: {"version": 1, "record": {"<key>": value, ...}}. It holds every key of
// the record's table that the record holds, each as the JSON type of its key: integer keys as
// whole numbers, float keys as numbers, bool keys as true/false, string keys as strings.
//
// A document read back is checked whole before anything is written: the version, that every key
// is one of the table's, that each value has its key's type, that each value is one the game
// can have made (the bounds are in saveValueProblem()), and that every key the first launch
// writes is there. The first bad or missing entry is named.
//
// A missing key is refused rather than filled in: every record holds those keys from its first
// launch on, so a document without one was cut short or edited by hand, and taking the rest
// would give the player a record no play makes (another machine's stars over this one's levels,
// or the progress gone). The keys the game writes only once their owner first acts (the sound
// switches, the promotion catalogue, the lives earned in the background) may be missing from a
// true export; the record keeps its own values for them, and the import says so.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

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

// What a record holds right after its first launch.
SaveEntries firstLaunchEntries();

// One line per group of keys the record holds and the entries lack (only keys the first launch
// leaves unwritten can be lacking in a document read back), naming the keys the record keeps.
std::vector<std::string> keptRecordValues(PlayerRecord& record, const SaveEntries& entries);

// Writes entries over the record in one transaction; a key they lack keeps its value. True when
// committed.
bool replaceRecord(PlayerRecord& record, const SaveEntries& entries);

}  // namespace record
