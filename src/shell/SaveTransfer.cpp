// Export and import of the player record.
#include "shell/SaveTransfer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/FileUtils.h"
#include "engine/IniFile.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "record/SaveDocument.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

SaveTransfer refused(const std::string& file, const std::string& why) {
    return {2, file + ": " + why + "; the record is unchanged"};
}

// The old database, whole, beside the record: the store checkpoints first, so the main file
// holds every committed value and the copy needs no log. Written as any file the game must not
// lose half of (a temporary, flushed to disk, renamed), so neither a kill nor a power cut
// mid-copy leaves half a database that looks like the kept one.
std::string keepOldRecord(engine::KeyValueStore& store, std::string& why) {
    store.flush();
    const std::string path = store.path();
    for (int n = 1;; ++n) {
        const std::string aside = path + ".before-import-" + std::to_string(n);
        std::error_code error;
        if (fs::exists(aside, error)) continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in && engine::writeFileAtomically(aside, bytes.str())) return aside;
        why = "cannot keep the old record as " + aside;
        return {};
    }
}

}  // namespace

SaveTransfer exportSave(const std::string& file) {
    const std::string document = record::saveDocument(record::recordEntries(record::record()));
    // Written beside the target and renamed over it, so a failed export never leaves half a
    // file where a good one was.
    if (!engine::writeFileAtomically(file, document))
        return {2, file + ": cannot write the exported record"};
    engine::log("save: [export] the record written to %s", file.c_str());
    return {0, "the record is exported to " + file};
}

SaveTransfer importSave(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return refused(file, "cannot read the file");
    const record::SaveReading reading = record::readSaveDocument(text.str());
    if (!reading.entries) return refused(file, reading.problem);
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    if (!store.isOpen()) return refused(file, "the record has no file to replace");
    std::string why;
    const std::string aside = keepOldRecord(store, why);
    if (aside.empty()) return refused(file, why);
    std::vector<std::string> kept = record::keptRecordValues(record::record(), *reading.entries);
    if (!record::replaceRecord(record::record(), *reading.entries)) {
        return {2, file + ": the new record could not be saved to the disk"};
    }
    store.flush();
    for (const std::string& line : kept) engine::log("save: [import] %s", line.c_str());
    engine::log("save: [import] the record replaced from %s; the old one is %s", file.c_str(),
                aside.c_str());
    return {0, "the record is imported from " + file + "; the old one is kept as " + aside,
            std::move(kept)};
}

SaveTransfer runSaveTransfer(const std::string& exportFile, const std::string& importFile) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const fs::path path =
        fs::path(engine::FileUtils::instance().getWritablePath()) / record::kRecordFile;
    store.open(path.string());
    SaveTransfer done = exportFile.empty() ? importSave(importFile) : exportSave(exportFile);
    store.close();
    return done;
}

}  // namespace shell
