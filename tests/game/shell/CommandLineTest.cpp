// The pipplefox command line: every option read, and each bad value refused with the option's
// name in the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "shell/CommandLine.h"

namespace {

using engine::RendererRequest;
using shell::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    // Each option and its value are separate arguments. --overlay is given twice to show that its
    // values collect in order, where --installed-apps takes one value and splits it at the commas.
    shell::CommandLine line =
        parseCommandLine({"--headless", "--script", "run.txt", "--userdir", "/u", "--assets", "/a",
                          "--overlay", "/o1", "--overlay", "/o2", "--frame", "1080x2340", "--log",
                          "out.log", "--installed-apps", "com.a,com.b"});
    ASSERT_TRUE(line.options) << line.error;
    // The reference points into line, so line has to stay alive for as long as o is used.
    const shell::LaunchOptions& o = *line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.userDir, "/u");
    EXPECT_EQ(o.assets, "/a");
    // The extra parentheses keep the comma inside the braces from being taken by the macro as a
    // separator between its own arguments.
    EXPECT_EQ(o.overlays, (std::vector<std::string>{"/o1", "/o2"}));
    // frame is empty unless a size was given, so it is asserted before the two reads through it.
    ASSERT_TRUE(o.frame);
    EXPECT_EQ(o.frame->width, 1080);
    EXPECT_EQ(o.frame->height, 2340);
    EXPECT_EQ(o.logFile, "out.log");
    EXPECT_EQ(o.installedApps, (std::vector<std::string>{"com.a", "com.b"}));
}

// The desktop options, each alone, and what it leaves in the options.
TEST(CommandLine, ReadsTheDesktopOptions) {
    using Check = bool (*)(const shell::LaunchOptions&);
    // The lambdas in the table capture nothing, which is what lets them convert to the plain
    // function pointer in Check.
    struct Case {
        std::vector<std::string> args;
        Check holds;
    };
    // Where --windowed and --fullscreen meet, the later one wins. --datadir and --assets fill the
    // same field. The first --check-levels row also pins what is used when nothing more is said: 4
    // runs and a seed offset of 0. "my pack" is one argument, so its space is kept.
    const Case cases[] = {
        {{"--fullscreen"}, [](auto& o) { return o.fullscreen == true; }},
        {{"--windowed"}, [](auto& o) { return o.fullscreen == false; }},
        {{"--windowed", "--fullscreen"}, [](auto& o) { return o.fullscreen == true; }},
        {{"--no-sound"}, [](auto& o) { return o.noSound && !o.noMusic; }},
        {{"--no-music"}, [](auto& o) { return o.noMusic && !o.noSound; }},
        {{"--verbose"}, [](auto& o) { return o.verbose; }},
        {{"--datadir", "/d"}, [](auto& o) { return o.assets == "/d"; }},
        {{"--assets", "/a"}, [](auto& o) { return o.assets == "/a"; }},
        {{"--level", "37"}, [](auto& o) { return o.level == 37; }},
        {{"--promo-server", "https://promo.example/cat.xml"},
         [](auto& o) { return o.promoServer == "https://promo.example/cat.xml"; }},
        {{"--promo-server", "http://127.0.0.1:8080"},
         [](auto& o) { return o.promoServer == "http://127.0.0.1:8080"; }},
        {{"--renderer", "auto"}, [](auto& o) { return o.renderer == RendererRequest::Auto; }},
        {{"--renderer", "gl"}, [](auto& o) { return o.renderer == RendererRequest::Gl; }},
        {{"--renderer", "software"},
         [](auto& o) { return o.renderer == RendererRequest::Software; }},
        {{"--frame-stats", "stats.txt"}, [](auto& o) { return o.frameStats == "stats.txt"; }},
        // A script without --headless plays in the window, in real time.
        {{"--script", "run.txt"}, [](auto& o) { return !o.headless && o.script == "run.txt"; }},
        {{"--export-save", "out.json"},
         [](auto& o) { return o.exportSave == "out.json" && o.importSave.empty(); }},
        {{"--import-save", "in.json"},
         [](auto& o) { return o.importSave == "in.json" && o.exportSave.empty(); }},
        {{"--replay", "a.replay", "--headless"},
         [](auto& o) { return o.replay == "a.replay" && o.headless; }},
        {{"--check-levels", "pack"},
         [](auto& o) { return o.checkLevels == "pack" && o.runs == 4 && o.seedOffset == 0; }},
        {{"--check-levels", "pack", "--runs", "32", "--seed-offset", "1000", "--jobs", "3"},
         [](auto& o) { return o.runs == 32 && o.seedOffset == 1000 && o.jobs == 3; }},
        {{"--seed-offset", "0"}, [](auto& o) { return o.seedOffset == 0; }},
        {{"--edit", "my pack", "--headless"},
         [](auto& o) { return o.editPack == "my pack" && o.headless && o.levelPack.empty(); }},
    };
    for (const Case& c : cases) {
        // front() needs at least one argument in each row. Rows that begin with the same option
        // share a trace, so the failing one has to be told apart by what was checked.
        SCOPED_TRACE(c.args.front());
        shell::CommandLine line = parseCommandLine(c.args);
        ASSERT_TRUE(line.options) << line.error;
        // None of these options changes the request; even --export-save and --check-levels are
        // left in the options for the caller to act on.
        EXPECT_EQ(line.request, shell::LaunchRequest::Run);
        EXPECT_TRUE(c.holds(*line.options));
    }
}

// --help and --version answer at once: whatever follows them is not read.
TEST(CommandLine, HelpAndVersionAnswerWithoutReadingFurther) {
    struct Case {
        std::vector<std::string> args;
        shell::LaunchRequest request;
    };
    // What follows would fail if it were read: --bogus is unknown and --level has no value. The
    // empty error below therefore proves that parsing stopped. Options in front, such as
    // --fullscreen, are still read first.
    const Case cases[] = {
        {{"--help"}, shell::LaunchRequest::Help},
        {{"--fullscreen", "--help", "--bogus"}, shell::LaunchRequest::Help},
        {{"--version"}, shell::LaunchRequest::Version},
        {{"--version", "--level"}, shell::LaunchRequest::Version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        shell::CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.request, c.request);
        EXPECT_EQ(line.error, "");
    }
}

// Every option the parser reads has its own line in --help, and none is listed twice.
TEST(CommandLine, HelpListsEveryOptionOnItsOwnLine) {
    const std::string help = shell::commandLineHelp();
    // The list is kept by hand. An option added to the help but not here makes the line count at
    // the end of the test fail.
    const char* names[] = {"--fullscreen", "--windowed",       "--no-sound",    "--no-music",
                           "--level",      "--userdir",        "--datadir",     "--assets",
                           "--overlay",    "--promo-server",   "--verbose",     "--log",
                           "--frame",      "--headless",       "--script",      "--frames",
                           "--screenshot", "--installed-apps", "--help",        "--version",
                           "--renderer",   "--frame-stats",    "--export-save", "--import-save",
                           "--replay",     "--check-levels",   "--jobs",        "--levels",
                           "--runs",       "--seed-offset",    "--edit"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The newline and two spaces match only the start of an option's line, not a mention of it
        // in another line's text. The closing space keeps --frame from matching --frames or
        // --frame-stats, and --level from matching --levels.
        const std::string start = std::string("\n  ") + name + " ";
        size_t at = help.find(start);
        // This has to stop the test: npos + 1 wraps to 0, so the search for a second listing would
        // start again from the beginning and pass, having found nothing.
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(help.find(start, at + 1), std::string::npos);
    }
    // With 31 names the help must hold 34 newlines, so no option's description may run on to a
    // second line, and the last line must end in a newline. The cast is there because std::count
    // returns a signed number.
    EXPECT_EQ(static_cast<size_t>(std::count(help.begin(), help.end(), '\n')),
              std::size(names) + 3);  // the usage line, the name line and a blank line
}

TEST(CommandLine, NoArgumentsOpenAWindowWithDefaults) {
    shell::CommandLine line = parseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(line.options);
    EXPECT_FALSE(line.options->headless);
    // An empty frame means that no size was asked for, which the caller can tell apart from any
    // size given.
    EXPECT_FALSE(line.options->frame);
    EXPECT_TRUE(line.options->installedApps.empty());
    EXPECT_FALSE(line.options->fullscreen);
    // One check covers three switches, and it fails if any of them starts out on.
    EXPECT_FALSE(line.options->noSound || line.options->noMusic || line.options->verbose);
    EXPECT_EQ(line.request, shell::LaunchRequest::Run);
}

TEST(CommandLine, ArgcArgvSkipsTheProgramName) {
    // Unlike the argv that main receives, this array has no null pointer after its last entry, so
    // the parser has to stop by the count.
    const char* argv[] = {"pipplefox", "--headless", "--frames", "5"};
    // The count of 4 includes the program name. Were the name not skipped, "pipplefox" would be
    // read as an argument like the others.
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
        {{"--renderer", "vulkan"}, "--renderer wants auto, gl or software, got \"vulkan\""},
        {{"--renderer", "GL"}, "--renderer wants auto, gl or software, got \"GL\""},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--frame-stats"}, "--frame-stats needs a value"},
        {{"--fulscreen"}, "unknown option \"--fulscreen\""},
        {{"--export-save"}, "--export-save needs a value"},
        {{"--import-save", ""}, "--import-save needs a value"},
        {{"--export-save", "a", "--import-save", "b"},
         "--export-save and --import-save cannot run together"},
        {{"--replay", "a", "--headless", "--script", "s"},
         "--replay and --script cannot run together"},
        {{"--edit"}, "--edit needs a value"},
        {{"--edit", "p", "--levels", "q"},
         "--edit runs alone, without --levels, --check-levels or --replay"},
        {{"--check-levels", "q", "--edit", "p"},
         "--edit runs alone, without --levels, --check-levels or --replay"},
        {{"-h"}, "unknown option \"-h\""},
        {{"--runs", "0"}, "--runs wants N > 0, got \"0\""},
        {{"--runs"}, "--runs needs a value"},
        {{"--seed-offset", "-1"}, "--seed-offset wants K >= 0, got \"-1\""},
        {{"--seed-offset", "00x"}, "--seed-offset wants K >= 0, got \"00x\""},
        {{"--datadir"}, "--datadir needs a value"},
        {{"--level", "-1"}, "--level wants N > 0, got \"-1\""},
        {{"--promo-server", "ftp://promo.example"},
         "--promo-server wants an http:// or https:// URL, got \"ftp://promo.example\""},
        {{"--promo-server", "promo.example"},
         "--promo-server wants an http:// or https:// URL, got \"promo.example\""},
        {{"--promo-server", "https://"},
         "--promo-server wants an http:// or https:// URL, got \"https://\""},
        {{"--promo-server", "http:///cat.xml"},
         "--promo-server wants an http:// or https:// URL, got \"http:///cat.xml\""},
        {{"--promo-server", "http://a b/"},
         "--promo-server wants an http:// or https:// URL, got \"http://a b/\""},
    };
    for (const Case& c : cases) {
        // The expected error serves as the trace because many rows begin with the same option, and
        // the message usually tells them apart.
        SCOPED_TRACE(c.error);
        shell::CommandLine line = parseCommandLine(c.args);
        // A refused line carries no options at all, so a caller cannot go on with those read
        // before the bad one.
        EXPECT_FALSE(line.options);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLine, LaunchOptionsKeepWhatMainSet) {
    shell::LaunchOptions options;
    options.installedApps = {"com.fox.one"};
    // The options are stored for the whole process, as launchOptions takes no argument to find
    // them by.
    shell::setLaunchOptions(options);
    EXPECT_EQ(shell::launchOptions().installedApps, options.installedApps);
    // Besides showing that a second call replaces the first, storing empty options keeps
    // "com.fox.one" from reaching later tests in the same process. The check above is an EXPECT,
    // so this line runs even when that one fails.
    shell::setLaunchOptions({});
    EXPECT_TRUE(shell::launchOptions().installedApps.empty());
}

}  // namespace
