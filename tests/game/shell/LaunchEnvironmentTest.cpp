// The runner's window or headless frame from the command line and settings.ini: the command
// line wins, a headless run ignores the settings.
#include "shell/LaunchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "support/TestSupport.h"

namespace {

TEST(LaunchEnvironment, RunnerOptionsWeighCommandLineAndSettings) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        shell::DesktopSettings settings;
        engine::Size frame;
        bool fullscreen;
    };
    const shell::DesktopSettings big{true, 900, 1600, {}, {}, {}};
    const Case cases[] = {
        {"defaults", {}, {}, {450, 800}, false},
        {"settings", {}, big, {900, 1600}, true},
        {"--windowed over settings", {"--windowed"}, big, {900, 1600}, false},
        {"--fullscreen over settings", {"--fullscreen"}, {}, {450, 800}, true},
        {"--frame over settings", {"--frame", "300x500"}, big, {300, 500}, true},
        {"headless", {"--headless"}, big, {720, 1280}, false},
        {"headless --fullscreen", {"--headless", "--fullscreen"}, {}, {720, 1280}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell::CommandLine line = shell::parseCommandLine(c.args);
        ASSERT_TRUE(line.options) << line.error;
        engine::RunnerOptions run = shell::runnerOptions(*line.options, c.settings);
        EXPECT_EQ(run.frame.width, c.frame.width);
        EXPECT_EQ(run.frame.height, c.frame.height);
        EXPECT_EQ(run.fullscreen, c.fullscreen);
        EXPECT_EQ(run.headless, line.options->headless);
    }
}

// The built data's desktop icon, the 64 pixel one, found from the data folder as an installed
// game finds the icon theme's; headless there is no window to put it on.
TEST(LaunchEnvironment, AWindowOpensAtItsSavedPlaceWithTheDesktopIcon) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string root = files.getAssetRoot();
    files.setAssetRoot(testsupport::assetDir().string());
    const shell::DesktopSettings placed{false, 450, 800, 12, 34, {}};
    const engine::RunnerOptions window =
        shell::runnerOptions(*shell::parseCommandLine(std::vector<std::string>{}).options, placed);
    EXPECT_EQ(window.x, 12);
    EXPECT_EQ(window.y, 34);
    EXPECT_TRUE(window.iconFile.ends_with("64x64/apps/pipplefox.png")) << window.iconFile;
    EXPECT_TRUE(std::filesystem::is_regular_file(window.iconFile)) << window.iconFile;
    const engine::RunnerOptions headless = shell::runnerOptions(
        *shell::parseCommandLine(std::vector<std::string>{"--headless"}).options, placed);
    EXPECT_TRUE(headless.iconFile.empty());
    files.setAssetRoot(root);
}

}  // namespace
