// First-launch creation of the player record.
#include "shell/LoadingLayer.h"

#include "engine/Log.h"
#include "record/PlayerRecord.h"

bool LoadingLayer::isHaveSaveFile() {
    record::PlayerRecord& rec = record::record();
    if (rec.get(record::kIsHaveSaveFileXml)) return true;
    // One transaction: the flag that says "the record exists" commits together with every
    // value, so a launch killed here finds either nothing (and starts over) or all of it.
    if (!rec.transaction([&rec] { rec.writeFirstLaunchValues(); })) {
        engine::log("record: [%s] the first-launch record was not written; next launch tries again",
                    record::kIsHaveSaveFileXml.name.c_str());
    }
    rec.flush();
    return false;
}
