// Playing a replay file back and turning its verdict into an exit code.
#include "shell/ReplayPlayback.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "play/scene/AttemptRecorder.h"
#include "shell/CommandLine.h"

namespace shell {
namespace {

// Past the recorded end the recorder settles the verdict in the next step; this many more
// steps only guard against a scene that never started.
constexpr std::uint64_t kStepsPastTheEnd = 600;

std::string visible(float width, float height) {
    char text[64];
    std::snprintf(text, sizeof text, "%gx%g", width, height);
    return text;
}

}  // namespace

void keepReplays() {
    const std::filesystem::path folder =
        std::filesystem::path(engine::FileUtils::instance().getWritablePath()) / "replays";
    replays::keepIn(folder.string(), gameVersion());
}

ReplayLoad loadReplay(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return {std::nullopt, "replay: " + file + " refused: cannot read the file"};
    ReplayReading reading = readReplay(text.str());
    if (!reading.replay) return {std::nullopt, "replay: " + file + " refused: " + reading.problem};
    return {std::move(reading.replay), {}};
}

void preparePlayback(Replay replay, bool headless) {
    if (headless) {
        const auto& c = replay.clock;
        engine::Clock::setLocalTime(c[0], c[1], c[2], c[3], c[4], c[5]);
    }
    replays::keepIn({}, {});
    replays::playBack(std::move(replay));
}

std::string playbackProblem(const Replay& replay) {
    const engine::Size shown = engine::Director::instance().getVisibleSize();
    if (shown.width == replay.visibleWidth && shown.height == replay.visibleHeight) return {};
    return "replay: refused: it was recorded on a visible area of " +
           visible(replay.visibleWidth, replay.visibleHeight) + " and this run shows " +
           visible(shown.width, shown.height) + "; start it with --frame " +
           visible(replay.visibleWidth, replay.visibleHeight);
}

void runHeadlessPlayback(engine::AppRunner& runner, const Replay& replay) {
    const std::uint64_t last = replay.end.step + kStepsPastTheEnd;
    for (std::uint64_t step = 0; step <= last; ++step) {
        const replays::Verdict verdict = replays::verdict();
        if (verdict == replays::Verdict::Same || verdict == replays::Verdict::Diverged) return;
        runner.stepFrames(1);
    }
}

int finishPlayback() {
    switch (replays::verdict()) {
        case replays::Verdict::Same:
            std::printf("%s\n", replays::verdictLine().c_str());
            return 0;
        case replays::Verdict::Diverged:
            return 1;
        default:
            engine::log("replay: failed: the playback did not get to the recorded end");
            return 1;
    }
}

}  // namespace shell
