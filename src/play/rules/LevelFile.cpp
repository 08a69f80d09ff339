// Level file reading.
#include "play/rules/LevelFile.h"

#include "engine/core/AssetFailures.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

std::string levelFileName(int levelNumber) {
    return "level/" + levelFileLeafName(levelNumber);
}

std::string levelFileLeafName(int levelNumber) {
    return "level_(" + std::to_string(levelNumber) + ").plist";
}

LevelRows levelRowsFromPlist(const engine::PlistValue& root) {
    LevelRows rows(root.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const engine::PlistValue* row = root.find("arry" + std::to_string(i));
        if (!row || !row->isDict()) continue;
        rows[i].resize(row->size());
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const engine::PlistValue* cell = row->find("arr" + std::to_string(j));
            if (cell) rows[i][j] = cell->asString();
        }
    }
    return rows;
}

std::optional<LevelRows> readLevelFile(int levelNumber) {
    const std::string name = levelFileName(levelNumber);
    const std::string path = engine::FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        engine::log("board: [%s] level file is missing", name.c_str());
        engine::noteUnusableAsset(name);
        return std::nullopt;
    }
    std::optional<engine::PlistValue> root = engine::readPlistFile(path);
    if (!root || !root->isDict()) {
        engine::log("board: [%s] level file is not a readable property list", name.c_str());
        engine::noteUnusableAsset(name);
        return std::nullopt;
    }
    LevelRows rows = levelRowsFromPlist(*root);
    // Such a board would be won before the first shot.
    if (!placesAnyBubble(rows)) {
        engine::log("board: [%s] level file places no bubble", name.c_str());
        engine::noteUnusableAsset(name);
        return std::nullopt;
    }
    return rows;
}
