// Laying a level pack over the game's levels.
#include "shell/LevelPack.h"

#include <array>
#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "record/RecordKeys.h"
#include "shell/LevelCheck.h"
#include "shell/PackInfo.h"
#include "ui/LevelSet.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

std::string firstProblem(const std::vector<LevelFigures>& levels, int level) {
    if (levels.empty()) return "holds no level file (level_(N).plist)";
    bool hasLevel = false;
    for (const LevelFigures& l : levels) {
        if (!l.problem.empty()) return l.file + ": " + l.problem;
        hasLevel = hasLevel || l.level == level;
    }
    if (!hasLevel) return "has no level " + std::to_string(level);
    return {};
}

// The pack's levels are 1 to the first number it lacks: a level past a gap would play the
// game's own level of that number through the overlay, so the pack ends before it.
int levelsInOrder(const std::vector<LevelFigures>& levels) {
    std::array<bool, record::kLevelCount + 2> present{};
    for (const LevelFigures& l : levels) {
        if (l.level >= 1 && l.level <= record::kLevelCount) present[std::size_t(l.level)] = true;
    }
    int count = 0;
    while (present[std::size_t(count + 1)]) ++count;
    return count;
}

}  // namespace

PackUse usePack(const std::string& folder, const std::string& userFolder, int level) {
    std::error_code ec;
    const fs::path source = fs::absolute(folder, ec);
    if (!fs::is_directory(source, ec)) return {"--levels " + folder + " is not a folder", {}};
    const std::vector<LevelFigures> levels = readLevelFolder(source.string());
    if (const std::string problem = firstProblem(levels, level); !problem.empty()) {
        return {"the pack in " + folder + " " + problem, {}};
    }
    // A broken pack.ini names no pack; playing on under the folder's name would move the
    // pack's record and seem to reset its progress.
    const PackInfo info = readPackInfo(source.string());
    if (!info.error.empty())
        return {"the pack in " + folder + " has a broken pack.ini (" + info.error + ")", {}};
    const fs::path own = fs::path(userFolder) / "packs" / packFolderName(info.name, folder);
    fs::create_directories(own, ec);
    const fs::path link = own / "level";
    fs::remove(link, ec);  // the pack may have moved since it was last played
    fs::create_directory_symlink(source, link, ec);
    if (ec) return {"cannot link the pack into " + own.string() + ": " + ec.message(), {}};
    engine::FileUtils::instance().addOverlayFolder(own.string());
    fs::path folderName = source.lexically_normal();
    if (folderName.filename().empty()) folderName = folderName.parent_path();  // "dir/" is dir
    ui::setLevelSet({.count = levelsInOrder(levels),
                     .name = info.name != "?" ? info.name : folderName.filename().string(),
                     .author = info.author == "?" ? "" : info.author,
                     .pack = true});
    engine::log("pack: [%s] playing its %d levels, its record in %s", folder.c_str(),
                ui::levelSet().count, own.c_str());
    for (const std::string& gap : missingPackLevels(levels)) {
        engine::log("pack: [%s] warning: %s, so the pack ends at level %d", folder.c_str(),
                    gap.c_str(), ui::levelSet().count);
    }
    return {{}, own.string()};
}

}  // namespace shell
