// The log reaches a test's sink whole, formatted, one call per line; lines are told apart as
// trouble or detail; the kept log stays bounded.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/TestSupport.h"

TEST(Log, SinkReceivesFormattedLines) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::log("file: [%s] missing (%d)", "top.png", 3);
    engine::setLogSink(nullptr);
    engine::log("not captured");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "file: [top.png] missing (3)");
}

// Lines as the engine and the game write them, and how much each matters to a player.
TEST(Log, TellsTroubleFromDetail) {
    struct Case {
        const char* line;
        engine::LogLevel level;
    };
    using engine::LogLevel;
    const Case cases[] = {
        {"texture: [top.png] file not found", LogLevel::Trouble},
        {"audio: [mixer] cannot open audio: no device", LogLevel::Trouble},
        {"store: [save.db] unusable (file is not a database); moving it aside", LogLevel::Trouble},
        {"http: [http://x/] failed: Timeout was reached", LogLevel::Trouble},
        {"file: [../x] refused: asset names are relative and stay inside", LogLevel::Trouble},
        {"frames: [a.plist] no such sprite frame", LogLevel::Trouble},
        {"board: [level/level_(3).plist] level file is missing", LogLevel::Trouble},
        {"board: [level/level_(3).plist] warning, played as written: arry0.arr4: a stone",
         LogLevel::Trouble},
        {"label: [Arial] no font", LogLevel::Trouble},
        {"script:3: wrong number of arguments, usage: tap X Y", LogLevel::Trouble},
        {"script:12: unknown command \"tapp\"", LogLevel::Trouble},
        {"pipplefox: starting headless with the data in /a", LogLevel::Detail},
        {"host: [desktop] com/qz/Pipplefox/Pipplefox.DismissBanner()", LogLevel::Detail},
        {"bot: shot 4 aim (1,2) swap=0 predicted (3,4)", LogLevel::Detail},
        {"game: [level 1] lost: a bubble reached the danger line", LogLevel::Detail},
        {"dialogs: [pause] the pause dialog is not built yet", LogLevel::Detail},
        {"script: [mark] before", LogLevel::Detail},
        {"script:", LogLevel::Detail},
        {"boom", LogLevel::Detail},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::levelOf(c.line), c.level) << c.line;
    }
}

// The kept log moves to PATH.1 once it passes its size, so at most two files of about that size
// exist; a log reopened over a full file moves it aside first.
TEST(Log, KeptLogMovesAsideWhenFull) {
    testsupport::TempDir dir;
    const std::filesystem::path kept = dir.path() / "pipplefox.log";
    const std::string line(99, 'x');  // 100 bytes with its newline
    engine::setLogQuiet(true);
    engine::setKeptLog(kept.string(), 1000);
    for (int i = 0; i < 25; ++i) engine::log("%s", line.c_str());
    engine::setKeptLog("", 0);
    EXPECT_EQ(std::filesystem::file_size(kept.string() + ".1"), 1000u);
    EXPECT_EQ(std::filesystem::file_size(kept), 500u);

    std::filesystem::resize_file(kept, 1200);
    engine::setKeptLog(kept.string(), 1000);
    engine::log("after");
    engine::setKeptLog("", 0);
    engine::setLogQuiet(false);
    EXPECT_EQ(std::filesystem::file_size(kept.string() + ".1"), 1200u);
    EXPECT_EQ(std::filesystem::file_size(kept), 6u);
}
