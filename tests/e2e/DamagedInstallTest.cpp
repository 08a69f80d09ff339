// A file the game cannot play without, missing or damaged, is named on the screen and in the
// log with the advice to reinstall, and the driven run exits with a failure: a broken
// background, bubble picture, character, small-bubble sheet, or a level file without a bubble.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

using nlohmann::json;

// Every text of a Label in the dumped tree.
void collectLabels(const json& node, std::vector<std::string>& texts) {
    if (node.value("type", "") == "Label") texts.push_back(node.value("text", ""));
    for (const json& child : node["children"]) collectLabels(child, texts);
}

const char* const kNoBubbleLevel =
    "<plist><dict><key>arry0</key><dict><key>arr0</key><integer>9</integer><key>arr1</key>"
    "<integer>12</integer></dict><key>arry1</key><dict><key>arr0</key><integer>-1</integer>"
    "</dict></dict></plist>";

struct Damage {
    std::vector<std::string> files;  // under the overlay, each written with `content`
    std::string content;
    std::string named;  // the file the screen and log name
    // Good copies beside the damaged file: a sheet takes the picture beside it first.
    std::vector<std::string> copied = {};
};

TEST(DamagedInstall, TheScreenAndTheLogNameTheFileAndTheRunFails) {
    const std::string garbage = "not a picture, not a property list";
    const Damage cases[] = {
        {{"picture/game/background.jpg"}, garbage, "background.jpg"},
        {{"picture/game/bubble_yellow3.png", "picture/game/bubble_violet3.png",
          "picture/game/bubble_blue3.png", "picture/game/bubble_green3.png",
          "picture/game/bubble_red3.png", "picture/game/bubble_orange3.png",
          "picture/game/bubble_grey3.png"},
         garbage,
         "bubble_"},
        {{"armature/bb0.png"}, garbage, "bb0.png", {"armature/bb0.plist"}},
        {{"armature/bb.ExportJson"}, "{\"armature_data\": [", "bb.ExportJson"},
        {{"effect/small_bubble.plist"}, garbage, "small_bubble.plist"},
        {{"level/level_(1).plist"}, kNoBubbleLevel, "level/level_(1).plist"},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.files.front());
        e2e::GameRun game;
        testsupport::TempDir overlay;
        for (const std::string& name : damage.files) {
            std::filesystem::create_directories((overlay.path() / name).parent_path());
            std::ofstream(overlay.path() / name, std::ios::binary) << damage.content;
        }
        for (const std::string& name : damage.copied) {
            std::filesystem::copy_file(testsupport::assetDir() / name, overlay.path() / name);
        }
        game.addOverlay(overlay.path());
        e2e::RunResult run =
            game.run("level 1\nwait 3  # past the intro, when play would start\ndump-tree " +
                     game.file("tree.json").string() + "\n");

        EXPECT_EQ(run.exitCode, 1) << run.output;
        const std::string log = e2e::readFile(game.file("game.log"));
        const std::string advice = "is missing or damaged; reinstalling the game fixes it";
        const size_t at = log.find(advice);
        ASSERT_NE(at, std::string::npos) << log;
        const size_t lineStart = log.rfind('\n', at) + 1;
        EXPECT_NE(log.substr(lineStart, at - lineStart).find("[" + damage.named), std::string::npos)
            << log.substr(lineStart, at - lineStart + advice.size());

        std::vector<std::string> labels;
        collectLabels(json::parse(e2e::readFile(game.file("tree.json"))), labels);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_NE(labels[0].find(damage.named), std::string::npos) << labels[0];
        EXPECT_NE(labels[0].find("Reinstalling the game fixes it"), std::string::npos);
    }
}

}  // namespace
