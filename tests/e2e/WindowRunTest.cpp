// The real pipplefox binary in a real window under xvfb-run: a driven script keeps to real time
// on the renderer that has no vsync, draws nothing while in the background, names its renderer
// and why, and writes its frame statistics at exit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "GameRun.h"
#include "support/TestSupport.h"

namespace {

using e2e::readFile;

struct WindowRunResult {
    int exitCode = -1;
    std::string log;
    std::map<std::string, double> stats;
};

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// `leakCheck`: whether the leak checker of a sanitised build looks at the run's leaks.
// `screen`: the virtual display's size, which must hold the window.
WindowRunResult runInWindow(const testsupport::TempDir& dir, const std::string& renderer,
                            const std::string& script, bool leakCheck = true,
                            const std::string& sound = "--no-sound --no-music",
                            const std::string& screen = "800x1000") {
    const std::filesystem::path scriptFile = dir.path() / "script.txt";
    std::ofstream(scriptFile) << script;
    // SDL's window start on X11 opens D-Bus, whose library keeps a buffer to the end; under
    // the leak checker only that library's leaks are let pass.
    const std::filesystem::path leaks = dir.path() / "leaks.supp";
    std::ofstream(leaks) << "leak:libdbus-1.so\n";
    const std::string command =
        "LSAN_OPTIONS=detect_leaks=" + std::string(leakCheck ? "1" : "0") + ":suppressions='" +
        leaks.string() + "' SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 " + screen + "x24' '" +
        testsupport::gameBinary().string() + "' --script '" + scriptFile.string() +
        "' --renderer " + renderer + " " + sound + " --userdir '" + (dir.path() / "user").string() +
        "' --assets '" + testsupport::assetDir().string() + "' --log '" +
        (dir.path() / "game.log").string() + "' --frame-stats '" +
        (dir.path() / "stats.txt").string() + "' >/dev/null 2>&1";
    WindowRunResult run;
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.log = readFile(dir.path() / "game.log");
    std::istringstream lines(readFile(dir.path() / "stats.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            run.stats[line.substr(0, equals)] = std::stod(line.substr(equals + 1));
        }
    }
    return run;
}

// SDL's software renderer is the one without vsync: each of the 120 frames is slept out to
// 1/60 s, and the 30 in the background are stepped but not drawn.
TEST(WindowRun, ADrivenScriptKeepsToRealTimeAndDrawsNothingInTheBackground) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    const WindowRunResult run =
        runInWindow(dir, "software", "frames 60\nbackground\nframes 30\nforeground\nframes 30\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("render: [window] software renderer: asked for"), std::string::npos);
    EXPECT_NE(run.log.find("render: [window] no vsync: frames are paced by sleeping"),
              std::string::npos);
    ASSERT_EQ(run.stats.count("frames"), 1u) << "no frame statistics";
    // An exposure from the window system may ask for one more drawing.
    EXPECT_GE(run.stats.at("frames"), 90);
    EXPECT_LE(run.stats.at("frames"), 91);
    // Paced, not spun: a frame at least every 1/60 s, and the background's half second shows
    // as one long gap between drawings.
    EXPECT_GE(run.stats.at("wall_s") - run.stats.at("first_frame_s"), 119.0 / 60 * 0.99);
    EXPECT_GE(run.stats.at("interval_p50_ms"), 16.0);
    EXPECT_GE(run.stats.at("interval_max_ms"), 30 * 1000.0 / 60 * 0.99);
    EXPECT_GT(run.stats.at("cpu_s"), 0);
    EXPECT_GT(run.stats.at("peak_rss_kib"), 1024);
}

// A benchmark reaches its screen and restarts the statistics there: the frames and the time
// after it are counted alone, and the launch's own times stay, the title first seen whole (its
// fade from the loading screen over) after the first frame and before the restart.
TEST(WindowRun, FrameStatisticsRestartedByTheScriptCountWhatFollowsAndKeepTheLaunch) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    const WindowRunResult run =
        runInWindow(dir, "software", "frames 150\nframe-stats-restart\nframes 30\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.stats.count("scene_s"), 1u) << "no frame statistics";
    EXPECT_NE(run.log.find("title: [enter] shown"), std::string::npos) << run.log;
    EXPECT_GT(run.stats.at("scene_s"), run.stats.at("first_frame_s"));
    EXPECT_LT(run.stats.at("scene_s"), run.stats.at("measured_from_s"));
    EXPECT_GE(run.stats.at("measured_from_s"), 149.0 / 60 * 0.99);
    EXPECT_GE(run.stats.at("frames"), 29);
    EXPECT_LE(run.stats.at("frames"), 31);
    EXPECT_GE(run.stats.at("wall_s"), 29.0 / 60 * 0.99);
    EXPECT_LT(run.stats.at("wall_s"), run.stats.at("measured_from_s"));
    // Each frame's own work (its sleep left out) is some of its interval, not all of it.
    EXPECT_GT(run.stats.at("work_p50_ms"), 0);
    EXPECT_LT(run.stats.at("work_p50_ms"), run.stats.at("interval_p50_ms"));
    EXPECT_GE(run.stats.at("work_max_ms"), run.stats.at("work_p99_ms"));
}

TEST(WindowRun, TheLogNamesTheRendererChosenAndWhy) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    // A virtual display has OpenGL in software at best, and auto asks about it in a child
    // process: the game never loads Mesa's driver, so the leak checker looks at the whole run.
    const WindowRunResult run = runInWindow(dir, "auto", "frames 5\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(std::regex_search(
        run.log,
        std::regex(R"(render: \[window\] software renderer: .+ \(asked in a child process\))")))
        << run.log;
    EXPECT_TRUE(std::regex_search(
        run.log,
        std::regex(R"(render: \[window\] (presents with vsync|no vsync: frames are paced))")))
        << run.log;
    ASSERT_EQ(run.stats.count("frames"), 1u) << "no frame statistics";
    EXPECT_EQ(run.stats.at("frames"), 5);
}

// A run that can never sound opens no audio device; one with either left on does.
TEST(WindowRun, OnlyARunThatMayMakeASoundOpensTheAudioDevice) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string noDevice =
        "audio: [window] music and effects are off: the device stays closed";
    for (const char* sound : {"--no-sound --no-music", "--no-sound", "--no-music", ""}) {
        testsupport::TempDir dir;
        const WindowRunResult run = runInWindow(dir, "software", "frames 5\n", true, sound);
        ASSERT_EQ(run.exitCode, 0) << sound << "\n" << run.log;
        const bool silent = std::string(sound) == "--no-sound --no-music";
        EXPECT_EQ(run.log.find(noDevice) != std::string::npos, silent) << sound << "\n" << run.log;
    }
}

// In a window a shot is taken as a frame is drawn: the command draws that frame before the
// script goes on, so the shot shows the screen as the script left it, and a shot that ends the
// script is written.
TEST(WindowRun, AShotShowsTheScreenBeforeTheNextCommandAndTheLastOneIsWritten) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    const std::filesystem::path before = dir.path() / "before.png", last = dir.path() / "last.png";
    const WindowRunResult run = runInWindow(dir, "software",
                                            "frames 5\nscreenshot " + before.string() +
                                                "\nlevel 1\nscreenshot " + last.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(std::filesystem::exists(last)) << run.log;
    ASSERT_TRUE(std::filesystem::exists(before)) << run.log;
    // The first shot is of the screen the script began on, not of the level it opened next.
    EXPECT_NE(readFile(before), readFile(last));
}

// F11 switches fullscreen in a real window; at quit the window's size, place and fullscreen go
// into settings.ini, and the next start opens the window as it was left.
TEST(WindowRun, TheWindowComesBackAsThePlayerLeftIt) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "user");
    const std::filesystem::path settings = dir.path() / "user" / "settings.ini";
    std::ofstream(settings) << "[window]\nwidth = 400\nheight = 700\nx = 30\ny = 40\n";
    const char* const script = "frames 5\nkey F11\nframes 5\n";
    const WindowRunResult first = runInWindow(dir, "software", script);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_NE(first.log.find("runner: [window] 400x700 at 30,40\n"), std::string::npos)
        << first.log;
    EXPECT_NE(first.log.find("runner: [window] fullscreen on"), std::string::npos) << first.log;
    const std::string saved = readFile(settings);
    EXPECT_NE(saved.find("fullscreen = true"), std::string::npos) << saved;
    EXPECT_NE(saved.find("width = 400"), std::string::npos) << saved;
    EXPECT_NE(saved.find("x = 30"), std::string::npos) << saved;

    std::filesystem::remove(dir.path() / "game.log");
    const WindowRunResult second = runInWindow(dir, "software", script);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_NE(second.log.find("runner: [window] 400x700 at 30,40, fullscreen"), std::string::npos)
        << second.log;
    EXPECT_NE(second.log.find("runner: [window] fullscreen off"), std::string::npos) << second.log;
    EXPECT_NE(readFile(settings).find("fullscreen = false"), std::string::npos);
}

// A fullscreen key of the player's own in settings.ini's [keys] switches, and F11, no longer bound,
// does not.
TEST(WindowRun, APlayersOwnFullscreenKeySwitches) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "user");
    std::ofstream(dir.path() / "user" / "settings.ini") << "[keys]\nfullscreen = F\n";
    const WindowRunResult run = runInWindow(
        dir, "software", "frames 5\nkey F11\nframes 5\nlog-mark F11 pressed\nkey F\nframes 5\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const size_t mark = run.log.find("F11 pressed");
    ASSERT_NE(mark, std::string::npos) << run.log;
    // The first switch is F's, after F11 was pressed.
    EXPECT_EQ(run.log.find("runner: [window] fullscreen"),
              run.log.find("runner: [window] fullscreen on", mark))
        << run.log;
    EXPECT_NE(run.log.find("runner: [window] fullscreen on", mark), std::string::npos) << run.log;
}

// In a window the settings have a fullscreen row, which switches as F11 does, and a fullscreen
// key given in the settings' keys works at once: the new key switches, F11 no longer does.
TEST(WindowRun, TheSettingsSwitchFullscreenAndGiveTheWindowItsNewKey) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "user");
    const std::string tree = (dir.path() / "settings.json").string();
    // The gear, then the rows of the settings (the sixth is fullscreen, the seventh the keys) and
    // the keys' last row, fullscreen's.
    const WindowRunResult run = runInWindow(
        dir, "software",
        "wait 3\ntap 654 1214\nwait 1\ntap 360 460\nwait 0.5\ndump-tree " + tree +
            "\ntap 360 376\nwait 1\ntap 360 225\nwait 0.3\nkey G\nwait 0.3\n"
            "log-mark G given\nkey F11\nwait 0.3\nlog-mark F11 pressed\nkey G\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const size_t given = run.log.find("G given");
    const size_t f11 = run.log.find("F11 pressed");
    ASSERT_NE(f11, std::string::npos) << run.log;
    EXPECT_LT(run.log.find("runner: [window] fullscreen on"), given) << run.log;
    EXPECT_NE(readFile(tree).find("\"Fullscreen\""), std::string::npos);
    EXPECT_NE(run.log.find("settings: [keys] Fullscreen: G."), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("runner: [window] fullscreen", given),
              run.log.find("runner: [window] fullscreen off", f11))
        << run.log;
    EXPECT_NE(run.log.find("runner: [window] fullscreen off", f11), std::string::npos) << run.log;
    EXPECT_NE(readFile(dir.path() / "user" / "settings.ini").find("fullscreen = G"),
              std::string::npos);
}

// The width and height a PNG file's header gives.
std::pair<int, int> pngSize(const std::string& png) {
    auto word = [&png](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 4 && i < png.size(); ++i) {
            value = value * 256 + static_cast<unsigned char>(png[i]);
        }
        return value;
    };
    return {word(16), word(20)};
}

struct WindowScale {
    const char* name;
    int width, height;  // the window, the design's 720 x 1280 at the scale
};

class WindowScaleRun : public ::testing::TestWithParam<WindowScale> {};

// SDL's software renderer, which auto picks on a virtual display, draws every picture resampled
// to the window's scale; a level won by the bot ends on the result dialog, its light turning
// behind the stars and a full-window sprite at 1.5 times the design and more.
TEST_P(WindowScaleRun, ALevelWonEndsOnTheResultDialogAtEveryScale) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const WindowScale& scale = GetParam();
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "user");
    std::ofstream(dir.path() / "user" / "settings.ini")
        << "[window]\nwidth = " << scale.width << "\nheight = " << scale.height << "\n";
    const std::filesystem::path shot = dir.path() / "dialog.png", tree = dir.path() / "tree.json";
    // The light makes a turn in 3 s, half-turned 1.5 s into each: the run goes past three.
    const WindowRunResult run =
        runInWindow(dir, "auto",
                    "clock 2024-05-01 09:30:00\nlevel 1\nautoplay 120\nwait 5\nscreenshot " +
                        shot.string() + "\ndump-tree " + tree.string() + "\nwait 3\n",
                    true, "--no-sound --no-music", "2000x3500");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string size = std::to_string(scale.width) + "x" + std::to_string(scale.height);
    EXPECT_NE(run.log.find("runner: [window] " + size + " at"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("render: [window] software renderer"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("bot: level 1 won"), std::string::npos) << run.log;
    EXPECT_NE(readFile(tree).find("\"GameWinLayer\""), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(shot)) << run.log;
    EXPECT_EQ(pngSize(readFile(shot)), std::pair(scale.width, scale.height));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, WindowScaleRun,
    ::testing::Values(WindowScale{"x1", 720, 1280}, WindowScale{"x1_37", 986, 1754},
                      WindowScale{"x1_5", 1080, 1920}, WindowScale{"x2", 1440, 2560},
                      WindowScale{"x2_67", 1922, 3418}),
    [](const ::testing::TestParamInfo<WindowScale>& info) { return std::string(info.param.name); });

}  // namespace
