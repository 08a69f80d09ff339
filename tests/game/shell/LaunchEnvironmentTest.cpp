// The runner's window or headless frame from the command line and settings.ini: the command
// line wins, a headless run ignores the settings.
#include "shell/LaunchEnvironment.h"

#include <gtest/gtest.h>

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

}  // namespace
