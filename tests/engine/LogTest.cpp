// The log reaches a test's sink whole, formatted, one call per line.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Log, SinkReceivesFormattedLines) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::log("file: [%s] missing (%d)", "top.png", 3);
    engine::setLogSink(nullptr);
    engine::log("not captured");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "file: [top.png] missing (3)");
}
