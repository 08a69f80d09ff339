// The level editor's launch and its trial boards.
#include "shell/EditorLaunch.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "editor/EditorSession.h"
#include "engine/core/FileUtils.h"
#include "play/rules/BubbleTables.h"
#include "play/rules/LevelFile.h"
#include "shell/GameApp.h"
#include "shell/LevelPack.h"
#include "shell/LoadingLayer.h"
#include "shell/PackInfo.h"
#include "ui/ScreenRegistry.h"
#include "ui/Services.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// Starts a run on the level editor instead of the usual first scene, and lets the editor try its
// boards in the game. prepareEditing opens the session and points the player record at a folder
// for the pack, setUpEditorFirst registers this scene, and PackTrialPlay lays the pack over the
// game's levels.
class EditorFirst : public LaunchScene {
  public:
    engine::Ref<engine::Scene> make() override {
        // The boards tried from the editor play on a record made as the loading screen makes it.
        LoadingLayer::isHaveSaveFile();
        return ui::screens().make(ui::Screen::Editor);
    }
    std::vector<std::string> picturesShownFirst() const override {
        return {kBubblePictures.begin(), kBubblePictures.end()};
    }
};

}  // namespace

std::string prepareEditing(const std::string& folder, const std::string& userFolder) {
    if (std::string problem = editor::startEditorSession(folder); !problem.empty()) return problem;
    // The folder name comes from the session's pack name, so the session must be open by now.
    const fs::path own =
        fs::path(userFolder) / "packs" / packFolderName(editor::editorSession()->name, folder);
    std::error_code ec;
    fs::create_directories(own, ec);
    if (ec) return "cannot make " + own.string() + ": " + ec.message();
    GameApp::setRecordFolder(own.string());
    return {};
}

void setUpEditorFirst() {
    ui::services().provide<LaunchScene>(std::make_shared<EditorFirst>());
}

std::string PackTrialPlay::playFromFolder(const std::string& folder, int level) {
    // A folder already laid over needs no second usePack, only a check that the level's file
    // exists.
    if (linked_ == folder) {
        std::error_code ec;
        if (fs::is_regular_file(fs::path(folder) / levelFileLeafName(level), ec)) return {};
        return "the pack in " + folder + " has no level " + std::to_string(level);
    }
    const PackUse use = usePack(folder, engine::FileUtils::instance().getWritablePath(), level);
    if (!use.problem.empty()) return use.problem;
    // Set only on success, so a failed attempt is made again at the next trial.
    linked_ = folder;
    return {};
}

}  // namespace shell
