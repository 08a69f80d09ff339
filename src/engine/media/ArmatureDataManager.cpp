// Armature data by name.
#include "engine/media/ArmatureDataManager.h"

#include "engine/core/AssetFailures.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

// Loads sprite sheets with their armature files and hands out the parsed armatures by name from
// one shared instance. Registration adds the frames first, then resolves, parses and stores the
// JSON, so a failed step leaves the armature map unchanged. Lookups share ownership, so a
// definition handed out outlives removeAll().
ArmatureDataManager& ArmatureDataManager::shared() {
    static ArmatureDataManager manager;
    return manager;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& image, const std::string& plist,
                                              const std::string& json) {
    if (!SpriteFrameCache::instance().addSpriteFramesWithFile(plist, image)) return false;
    // Keyed by the name as passed, not the resolved path; the sheet above is registered again
    // either way.
    if (loadedFiles_.count(json)) return true;
    std::string path = FileUtils::instance().fullPathForFilename(json);
    if (path.empty()) {
        log("armature: [%s] file not found", json.c_str());
        noteUnusableAsset(json);
        return false;
    }
    std::optional<ArmatureData> data = loadArmatureFile(path);
    if (!data) {
        noteUnusableAsset(json);  // the loader logged why
        return false;
    }
    for (ArmatureDef& def : data->armatures) {
        // Copied first, because the move below empties def. A repeated name replaces the older
        // entry.
        std::string name = def.name;
        armatures_[name] = std::make_shared<const ArmatureDef>(std::move(def));
    }
    loadedFiles_.insert(json);
    return true;
}

std::shared_ptr<const ArmatureDef> ArmatureDataManager::getArmature(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::removeAll() {
    armatures_.clear();
    loadedFiles_.clear();
}

}  // namespace engine
