// Playing a replay file back and turning its verdict into an exit code.
#include "shell/ReplayPlayback.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "play/scene/AttemptRecorder.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/CommandLine.h"
#include "shell/UserFolder.h"

namespace shell {
namespace {

// Past the recorded end the recorder settles the verdict in the next step; this many more
// steps only guard against a scene that never started.
constexpr std::uint64_t kStepsPastTheEnd = 600;

// What preparePlayback leaves for the calls that follow it: restorePlaybackRecord reads the
// values, and dropPlaybackFolder removes the folder. An empty folder means there is none to
// remove.
struct Scratch {
    std::string folder;
    std::vector<std::int32_t> recordValues;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// A key is a flag when its table row has the same type index as a Value made from a bool. A key
// missing from the table counts as no flag, so it is written as an integer.
bool isFlag(const std::string& key) {
    for (const record::KeyInfo& row : record::keyTable()) {
        if (row.name == key) return row.type == engine::KeyValueStore::Value(false).index();
    }
    return false;
}

// %g drops trailing zeros, so 640.0 by 960.0 becomes "640x960".
std::string visible(float width, float height) {
    char text[64];
    std::snprintf(text, sizeof text, "%gx%g", width, height);
    return text;
}

}  // namespace

void keepReplays() {
    // Nothing is kept of a run whose user folder cannot be written.
    if (!userFolderWritable()) return;
    const std::filesystem::path folder =
        std::filesystem::path(engine::FileUtils::instance().getWritablePath()) / "replays";
    replays::keepIn(folder.string(), gameVersion());
}

ReplayLoad loadReplay(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tested after the copy, so a file that did not open is refused here, while an empty one goes
    // on to readReplay as an empty string.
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
    std::string folder =
        (std::filesystem::temp_directory_path() / "pipplefox-playback-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so `folder` holds the created path from
    // here on.
    if (mkdtemp(folder.data())) {
        scratch().folder = folder;
        engine::FileUtils::instance().setWritablePath(folder);
    } else {
        engine::log(
            "replay: cannot make a scratch folder; the playback keeps its record in memory");
        engine::FileUtils::instance().setWritablePath("/nonexistent/pipplefox-playback");
    }
    // Copied out before the replay is moved into playBack below.
    scratch().recordValues = replay.recordValues;
    replays::keepIn({}, {});
    replays::playBack(std::move(replay));
}

void restorePlaybackRecord() {
    const std::vector<std::string>& keys = replayRecordKeys();
    const std::vector<std::int32_t>& values = scratch().recordValues;
    // The values carry no names: the i-th belongs to the i-th key. With differing counts they
    // could land on the wrong keys, so nothing is written.
    if (values.size() != keys.size()) return;
    record::PlayerRecord& r = record::record();
    r.transaction([&] {
        for (size_t i = 0; i < keys.size(); ++i) {
            // The replay holds flags as integers too: 0 becomes false, anything else true.
            if (isFlag(keys[i])) {
                r.set(record::BoolKey{keys[i]}, values[i] != 0);
            } else {
                r.set(record::IntKey{keys[i]}, values[i]);
            }
        }
    });
}

void dropPlaybackFolder() {
    if (scratch().folder.empty()) return;
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing, and clearing the name makes a
    // second call do nothing.
    std::filesystem::remove_all(scratch().folder, ignored);
    scratch().folder.clear();
}

void forgetPlayback() {
    // Goes first, because resetting the scratch loses the folder's name.
    dropPlaybackFolder();
    scratch() = Scratch{};
}

std::string playbackProblem(const Replay& replay) {
    const engine::Size shown = engine::Director::instance().getVisibleSize();
    // An exact match on both sides is needed; the message otherwise gives the recorded size for
    // --frame.
    if (shown.width == replay.visibleWidth && shown.height == replay.visibleHeight) return {};
    return "replay: refused: it was recorded on a visible area of " +
           visible(replay.visibleWidth, replay.visibleHeight) + " and this run shows " +
           visible(shown.width, shown.height) + "; start it with --frame " +
           visible(replay.visibleWidth, replay.visibleHeight);
}

void runHeadlessPlayback(engine::Runner& runner, const Replay& replay) {
    // A recording that ends at step 1000 gives 1600, so at most 1601 frames run.
    const std::uint64_t last = replay.end.step + kStepsPastTheEnd;
    for (std::uint64_t step = 0; step <= last; ++step) {
        // Asked before each frame, so no frame runs once the verdict is settled.
        const replays::Verdict verdict = replays::verdict();
        if (verdict == replays::Verdict::Same || verdict == replays::Verdict::Diverged) return;
        runner.frame();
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
