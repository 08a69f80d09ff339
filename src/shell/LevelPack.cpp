// Laying a level pack over the game's levels.
#include "shell/LevelPack.h"

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "record/RecordKeys.h"
#include "shell/LevelCheck.h"
#include "shell/PackInfo.h"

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
    // The map leads through every number up to the last; a gap would open a board never made.
    if (const std::vector<std::string> gaps = missingPackLevels(levels); !gaps.empty())
        return "has a gap: " + gaps.front();
    return {};
}

}  // namespace

PackUse usePack(const std::string& folder, const std::string& userFolder, int level) {
    std::error_code ec;
    const fs::path source = fs::absolute(folder, ec);
    if (!fs::is_directory(source, ec)) return {"--levels " + folder + " is not a folder", {}};
    if (const std::string problem = firstProblem(readLevelFolder(source.string()), level);
        !problem.empty()) {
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
    engine::log("pack: [%s] playing its levels, its record in %s", folder.c_str(), own.c_str());
    return {{}, own.string()};
}

}  // namespace shell
