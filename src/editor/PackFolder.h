// A level pack's folder as the editor opens and saves it: the level files "level_(N).plist",
// numbered from 1 without a gap, and "pack.ini" ([pack] name and author).
#pragma once

#include <string>
#include <vector>

#include "play/rules/LevelFileWriter.h"

namespace editor {

struct PackOpen {
    std::vector<LevelGrid> levels;  // in the order of their numbers
    std::string name;               // pack.ini's name
    // What was read other than as written, one line each (a gap in the numbers, cells past a
    // row's ten, rows past the board's); saving writes the levels as they are shown.
    std::vector<std::string> notes;
    std::string error;  // why the pack cannot be edited; nothing is read then
};

// Opens the pack in `folder`. A folder that is not there is made, and a pack.ini missing is
// written with the folder's own name as the pack's. Refused (error): the folder cannot be made
// or read, a level file cannot be read (editing on would lose it at the next save), pack.ini is
// broken.
PackOpen openPackFolder(const std::string& folder);

struct PackSave {
    bool saved = false;
    std::string message;  // what was done, or why nothing was
};

// Writes the levels as level 1 to N, and removes the files numbered past N. Refused with nothing
// changed: a level without a bubble (it could not be played), or more than the game's levels.
// Every changed level is first written to a temporary beside its file and flushed; only when all
// are written are they renamed over the files, so a folder that cannot take them (full, read
// only, a folder where a file should go) keeps the pack as it was, with no gap and no level lost.
PackSave savePackFolder(const std::string& folder, const std::vector<LevelGrid>& levels);

}  // namespace editor
