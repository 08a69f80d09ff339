// Export and import of the player record.
#include "shell/SaveTransfer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/FileUtils.h"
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

// Written beside the target and renamed over it, so a failed export never leaves half a file
// where a good one was.
bool writeWhole(const std::string& file, const std::string& text) {
    const std::string partial = file + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code error;
    fs::rename(partial, file, error);
    if (error) fs::remove(partial, error);
    return !error;
}

// The old database, whole, beside the record: the store checkpoints first, so the main file
// holds every committed value and the copy needs no log.
std::string keepOldRecord(engine::KeyValueStore& store, std::string& why) {
    store.flush();
    const std::string path = store.path();
    for (int n = 1;; ++n) {
        const std::string aside = path + ".before-import-" + std::to_string(n);
        std::error_code error;
        if (fs::exists(aside, error)) continue;
        // Copied under another name first: a kill mid-copy never leaves half a database that
        // looks like the kept one.
        const std::string partial = aside + ".partial";
        if (fs::copy_file(path, partial, fs::copy_options::overwrite_existing, error)) {
            fs::rename(partial, aside, error);
            if (!error) return aside;
        }
        std::error_code ignored;
        fs::remove(partial, ignored);
        why = "cannot keep the old record as " + aside + " (" + error.message() + ")";
        return {};
    }
}

}  // namespace

SaveTransfer exportSave(const std::string& file) {
    const std::string document = record::saveDocument(record::recordEntries(record::record()));
    if (!writeWhole(file, document)) return {2, file + ": cannot write the exported record"};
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
