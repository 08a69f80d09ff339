// --export-save and --import-save: the player record written to a portable document, and a
// document put in the record's place, without opening a window.
//
// An import checks the whole document first and writes nothing when any entry is bad. A good
// one replaces the record in one transaction, after the old database is copied beside it as
// "UserDefault.sqlite.before-import-<n>" (the first free n), so a player who imported the wrong
// file can put the old one back by hand. A kill at any point leaves the old record or the new
// one.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct SaveTransfer {
    int exitCode;      // 0 done; 2 a refused document or a file that cannot be read or written
    std::string line;  // what happened, for the terminal
    // Said before the line: for each group of keys the document lacks, that this record's
    // values for them stay.
    std::vector<std::string> kept = {};
};

// Both work on the record already open in the shared store.
SaveTransfer exportSave(const std::string& file);
SaveTransfer importSave(const std::string& file);

// Opens the record in the writable folder, runs the export or import the options ask for and
// closes it again.
SaveTransfer runSaveTransfer(const std::string& exportFile, const std::string& importFile);

}  // namespace shell
