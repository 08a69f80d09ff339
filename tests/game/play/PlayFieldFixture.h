// A freshly reset game at 720 x 1280 with the generated assets under the game's search folders, an
// overlay folder for level fixtures, a save record in a scratch folder, silent audio, a set
// wall clock and captured log lines: what the board and game scene tests build on.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/LevelCommand.h"
#include "shell/GameApp.h"
#include "shell/GameReset.h"
#include "support/TestSupport.h"
#include "ui/ScreenChange.h"

namespace playtest {

inline constexpr float kFrame = 1.0f / 60;

// Rows of cell texts; a cell starting with '#' is written as an <integer>, others as <string>.
inline std::string levelPlist(const std::vector<std::vector<std::string>>& rows,
                              const std::string& extraRootKeys = "") {
    std::string out = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (size_t r = 0; r < rows.size(); ++r) {
        out += "<key>arry" + std::to_string(r) + "</key><dict>";
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& v = rows[r][c];
            out += "<key>arr" + std::to_string(c) + "</key>";
            out += v.starts_with('#') ? "<integer>" + v.substr(1) + "</integer>"
                                      : "<string>" + v + "</string>";
        }
        out += "</dict>";
    }
    return out + extraRootKeys + "</dict></plist>";
}

class PlayFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::resetGameForTests();
        director().setFrameSize({720, 1280});
        director().setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setAssetRoot(testsupport::assetDir().string());
        files.setSearchPaths(GameApp::searchOrder());
        files.addOverlayFolder(overlay.path().string());
        engine::AudioEngine::shared().setResolver([](const std::string& name) {
            return engine::FileUtils::instance().fullPathForFilename(name);
        });
        engine::KeyValueStore::shared().open((store.path() / "save.sqlite").string());
        engine::Clock::setLocalTime(2024, 5, 1, 12, 0, 0);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // The game screen alone: the scene tests open levels, and meet no other screen.
        ui::screens().add(ui::Screen::Game, makeLevelScene);
    }
    void TearDown() override { shell::resetGameForTests(); }

    // The level numbered `number` (1-based) in place of the running scene from the next frame,
    // as the driver's "level N" opens it; false when it could not be made.
    static bool openLevel(int number) { return ui::goTo(ui::Screen::Game, number); }

    static engine::Director& director() { return engine::Director::instance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().mainLoopStep(kFrame);
    }

    void writeLevel(int number, const std::string& text) {
        std::filesystem::create_directories(overlay.path() / "level");
        std::ofstream(overlay.path() / "level" / ("level_(" + std::to_string(number) + ").plist"))
            << text;
    }

    int logCount(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(part) != std::string::npos;
        return n;
    }

    testsupport::TempDir overlay;
    testsupport::TempDir store;
    std::vector<std::string> logLines;
};

}  // namespace playtest
