// The real pipplefox binary started the way a player starts it from a terminal: what each
// command line prints, where, and the exit code; what the terminal and the user folder's log
// get from a run.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/TestSupport.h"

namespace {

using e2e::readFile;

struct Started {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the binary with these arguments (single-quoted) in a scratch folder, keeping stdout and
// stderr apart; `before` goes in front of the binary (such as "env -u DISPLAY").
Started start(const testsupport::TempDir& dir, const std::vector<std::string>& args,
              const std::string& before = "") {
    std::string command = "cd '" + dir.path().string() + "' && " + before + " '" +
                          testsupport::gameBinary().string() + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >out.txt 2>err.txt";
    Started run;
    int status = std::system(command.c_str());
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = readFile(dir.path() / "out.txt");
    run.err = readFile(dir.path() / "err.txt");
    return run;
}

const std::string kHint = "Try 'pipplefox --help' for every option.\n";

// Answers and refusals: nothing here gets as far as a window (--level 111 has no --headless, so
// a window would be the only way on if it were not refused first).
TEST(CommandLineRun, AnswersAndRefusalsWithTheirExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;  // what stdout starts with
        std::string err;  // all of stderr
    };
    const std::string assets = testsupport::assetDir().string();
    const Case cases[] = {
        {{"--help"}, 0, "usage: pipplefox [OPTION]...\n", ""},
        {{"--version"}, 0, std::string("pipplefox ") + PIPPLEFOX_VERSION + "\n", ""},
        {{"--bogus"}, 2, "", "pipplefox: unknown option \"--bogus\"\n" + kHint},
        {{"--level", "0"}, 2, "", "pipplefox: --level wants N > 0, got \"0\"\n" + kHint},
        {{"--level"}, 2, "", "pipplefox: --level needs a value\n" + kHint},
        {{"--promo-server", "gopher://x"},
         2,
         "",
         "pipplefox: --promo-server wants an http:// or https:// URL, got \"gopher://x\"\n" +
             kHint},
        {{"--userdir", "user", "--datadir", assets, "--level", "111"},
         2,
         "",
         "pipplefox: level 111 has no level file (level/level_(111).plist in " + assets + ")\n" +
             kHint},
        {{"--userdir", "user", "--datadir", "nowhere", "--headless"},
         2,
         "",
         "pipplefox: the data folder nowhere does not exist\n" + kHint},
        {{"--userdir", "user", "--datadir", "/nonexistent"},
         2,
         "",
         "pipplefox: the data folder /nonexistent does not exist\n" + kHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args.back() : ""));
        testsupport::TempDir dir;
        Started run = start(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "");
        } else {
            EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        }
        EXPECT_EQ(run.err, c.err);
    }
}

// A quiet run shows the terminal only trouble; --verbose shows every line. The user folder's
// pipplefox.log keeps every line either way.
TEST(CommandLineRun, TheTerminalGetsTroubleAndTheUserLogGetsEverything) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        testsupport::TempDir dir;
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         "5",
                                         "--userdir",
                                         "user",
                                         "--datadir",
                                         testsupport::assetDir().string()};
        if (verbose) args.push_back("--verbose");
        Started run = start(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string kept = readFile(dir.path() / "user" / "pipplefox.log");
        EXPECT_NE(kept.find("pipplefox: starting headless with the data in "), std::string::npos);
        EXPECT_NE(kept.find("pipplefox: finished with 0"), std::string::npos);
        EXPECT_EQ(run.err, verbose ? kept : "");
        // The first launch leaves the settings for the player to edit.
        EXPECT_NE(readFile(dir.path() / "user" / "settings.ini").find("[window]"),
                  std::string::npos);
    }
}

// The notice's yellow letters in the top band of a screenshot, where the title shows only sky.
int noticePixels(const std::filesystem::path& shot) {
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int count = 0;
    for (int y = 0; y < 50; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + 4 * x;
            if (p[0] > 200 && p[1] > 180 && p[2] < 150) ++count;
        }
    }
    SDL_FreeSurface(s);
    return count;
}

// A user folder that cannot be written (here a path through a file, which even root cannot make)
// is said once in the terminal and by the notice on the screen; the game plays on from memory
// and leaves nothing behind.
TEST(CommandLineRun, AnUnwritableUserFolderIsSaidOnceInTheTerminalAndOnTheScreen) {
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "unwritable");
        testsupport::TempDir dir;
        std::ofstream(dir.path() / "afile") << "not a folder\n";
        const std::string user = writable ? "user" : "afile/user";
        Started run =
            start(dir, {"--headless", "--frames", "200", "--screenshot", "title.png", "--userdir",
                        user, "--datadir", testsupport::assetDir().string()});
        EXPECT_EQ(run.exitCode, 0);
        const int yellow = noticePixels(dir.path() / "title.png");
        if (writable) {
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(yellow, 0);
            continue;
        }
        EXPECT_EQ(run.err,
                  "pipplefox: the user folder afile/user cannot be written (Not a directory): "
                  "progress and settings will not be saved\n");
        EXPECT_GT(yellow, 500) << "the save notice is not on the title";
        EXPECT_EQ(readFile(dir.path() / "afile"), "not a folder\n");
    }
}

// A user folder that became read-only (a disk mounted so) still holds the player's record: the
// game reads it and plays on, says once that nothing will be saved, and changes nothing there.
TEST(CommandLineRun, AReadOnlyUserFolderIsReadAndSaidOnce) {
    testsupport::TempDir dir;
    testsupport::SmallDisk disk(dir.path() / "user", "4m");
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs to make read-only (" << disk.why() << ")";
    const std::string assets = testsupport::assetDir().string();
    std::ofstream(dir.path() / "rich.txt") << "store nutTotalCount 555\nframes 2\n";
    ASSERT_EQ(
        start(dir, {"--headless", "--script", "rich.txt", "--userdir", "user", "--datadir", assets})
            .exitCode,
        0);
    const std::string mount = "mount -o remount,ro '" + (dir.path() / "user").string() + "'";
    ASSERT_EQ(std::system(mount.c_str()), 0);
    std::ofstream(dir.path() / "read.txt") << "frames 2\ndump-store store.json\n";
    const Started run = start(
        dir, {"--headless", "--script", "read.txt", "--userdir", "user", "--datadir", assets});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "pipplefox: the user folder user cannot be written (Read-only file system): "
              "progress and settings will not be saved\n");
    EXPECT_NE(readFile(dir.path() / "store.json").find("\"nutTotalCount\": 555"), std::string::npos)
        << readFile(dir.path() / "store.json");
}

// A window with no display to show it on would run unseen: the game says so and stops.
TEST(CommandLineRun, NoDisplayIsSaidAndEndsTheRun) {
    testsupport::TempDir dir;
    Started run = start(dir,
                        {"--no-sound", "--no-music", "--userdir", "user", "--datadir",
                         testsupport::assetDir().string()},
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("runner: [window] cannot open: no display was found"), std::string::npos)
        << run.err;
}

// Moving progress: the export and the import run without a window (no --headless here) and
// answer with one line and their exit code.
TEST(CommandLineRun, ExportAndImportTheRecordWithoutAWindow) {
    testsupport::TempDir dir;
    const std::string assets = testsupport::assetDir().string();
    ASSERT_EQ(start(dir, {"--headless", "--frames", "2", "--userdir", "user", "--datadir", assets})
                  .exitCode,
              0);
    Started exported = start(dir, {"--userdir", "user", "--export-save", "save.json"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "pipplefox: the record is exported to save.json\n");
    std::string document = readFile(dir.path() / "save.json");
    const std::string gold = "\"nutTotalCount\": 20";
    ASSERT_NE(document.find(gold), std::string::npos) << document;

    document.replace(document.find(gold), gold.size(), "\"nutTotalCount\": -4");
    std::ofstream(dir.path() / "bad.json") << document;
    Started refused = start(dir, {"--userdir", "user", "--import-save", "bad.json"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err,
              "pipplefox: bad.json: \"nutTotalCount\": -4 is outside 0..2147483647; the record "
              "is unchanged\n");

    Started imported = start(dir, {"--userdir", "user", "--import-save", "save.json"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out,
              "pipplefox: the record is imported from save.json; the old one is "
              "kept as user/UserDefault.sqlite.before-import-1\n");
}

// A document without the progress is refused and the progress stays; one that lacks only a key
// its machine never wrote keeps this record's value and says so before the usual line.
TEST(CommandLineRun, AnImportNeverWipesWhatTheDocumentLacks) {
    testsupport::TempDir dir;
    const std::string assets = testsupport::assetDir().string();
    std::ofstream(dir.path() / "play.txt") << "wait 5\nstore passLevel 3\nstore Music off\n";
    ASSERT_EQ(
        start(dir, {"--headless", "--script", "play.txt", "--userdir", "user", "--datadir", assets})
            .exitCode,
        0);
    ASSERT_EQ(start(dir, {"--userdir", "user", "--export-save", "save.json"}).exitCode, 0);
    nlohmann::json document = nlohmann::json::parse(readFile(dir.path() / "save.json"));
    ASSERT_EQ(document["record"]["passLevel"], 3);

    nlohmann::json noProgress = document;
    noProgress["record"].erase("passLevel");
    std::ofstream(dir.path() / "noprogress.json") << noProgress.dump();
    Started refused = start(dir, {"--userdir", "user", "--import-save", "noprogress.json"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err,
              "pipplefox: noprogress.json: \"passLevel\": missing (every exported record has "
              "it); the record is unchanged\n");

    nlohmann::json noSound = document;
    noSound["record"].erase("Music");
    noSound["record"]["nutTotalCount"] = 55;
    std::ofstream(dir.path() / "nosound.json") << noSound.dump();
    Started imported = start(dir, {"--userdir", "user", "--import-save", "nosound.json"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out,
              "pipplefox: the document has no sound switches; this record's \"Music\" kept\n"
              "pipplefox: the record is imported from nosound.json; the old one is kept as "
              "user/UserDefault.sqlite.before-import-1\n");

    ASSERT_EQ(start(dir, {"--userdir", "user", "--export-save", "after.json"}).exitCode, 0);
    const nlohmann::json after = nlohmann::json::parse(readFile(dir.path() / "after.json"));
    EXPECT_EQ(after["record"]["passLevel"], 3);
    EXPECT_EQ(after["record"]["Music"], "off");
    EXPECT_EQ(after["record"]["nutTotalCount"], 55);
}

}  // namespace
