// The pipplefox command line: every option read, and each bad value refused with the option's
// name in the message.
#include <gtest/gtest.h>

#include "shell/CommandLine.h"

namespace {

using shell::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    shell::CommandLine line =
        parseCommandLine({"--headless", "--script", "run.txt", "--userdir", "/u", "--assets", "/a",
                          "--overlay", "/o1", "--overlay", "/o2", "--frame", "1080x2340", "--log",
                          "out.log", "--installed-apps", "com.a,com.b"});
    ASSERT_TRUE(line.options) << line.error;
    const shell::LaunchOptions& o = *line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.userDir, "/u");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.overlays, (std::vector<std::string>{"/o1", "/o2"}));
    ASSERT_TRUE(o.frame);
    EXPECT_EQ(o.frame->width, 1080);
    EXPECT_EQ(o.frame->height, 2340);
    EXPECT_EQ(o.logFile, "out.log");
    EXPECT_EQ(o.installedApps, (std::vector<std::string>{"com.a", "com.b"}));
}

TEST(CommandLine, NoArgumentsOpenAWindowWithDefaults) {
    shell::CommandLine line = parseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(line.options);
    EXPECT_FALSE(line.options->headless);
    EXPECT_FALSE(line.options->frame);
    EXPECT_TRUE(line.options->installedApps.empty());
}

TEST(CommandLine, ArgcArgvSkipsTheProgramName) {
    const char* argv[] = {"pipplefox", "--headless", "--frames", "5"};
    shell::CommandLine line = parseCommandLine(4, argv);
    ASSERT_TRUE(line.options) << line.error;
    EXPECT_TRUE(line.options->headless);
    EXPECT_EQ(line.options->frames, 5);
}

TEST(CommandLine, RefusesBadValues) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--frame", "720"}, "--frame wants WxH, got \"720\""},
        {{"--frame", "0x1280"}, "--frame wants WxH, got \"0x1280\""},
        {{"--frame", "720x-5"}, "--frame wants WxH, got \"720x-5\""},
        {{"--frame", "720x1280x2"}, "--frame wants WxH, got \"720x1280x2\""},
        {{"--frame", "wide x tall"}, "--frame wants WxH, got \"wide x tall\""},
        {{"--frames", "0"}, "--frames wants N > 0, got \"0\""},
        {{"--frames", "3s"}, "--frames wants N > 0, got \"3s\""},
        {{"--installed-apps", "a,,b"}, "--installed-apps wants a,b,..., got \"a,,b\""},
        {{"--installed-apps", "a,"}, "--installed-apps wants a,b,..., got \"a,\""},
        {{"--userdir"}, "--userdir needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--script", "run.txt"}, "--script needs --headless"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        shell::CommandLine line = parseCommandLine(c.args);
        EXPECT_FALSE(line.options);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLine, LaunchOptionsKeepWhatMainSet) {
    shell::LaunchOptions options;
    options.installedApps = {"com.fox.one"};
    shell::setLaunchOptions(options);
    EXPECT_EQ(shell::launchOptions().installedApps, options.installedApps);
    shell::setLaunchOptions({});
    EXPECT_TRUE(shell::launchOptions().installedApps.empty());
}

}  // namespace
