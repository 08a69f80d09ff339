// Recording an attempt, keeping it, and checking a playback against its recording.
#include "play/scene/AttemptRecorder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "play/rules/Rand48.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/PlayOrigin.h"

namespace replays {
namespace {

struct State {
    std::string folder;
    std::string gameVersion;
    std::optional<Replay> pending;
    std::optional<long> seed;
    std::vector<std::int32_t> recordValues;  // as they stood when the attempt was set up
    Verdict verdict = Verdict::None;
    std::string verdictLine;
};

State& state() {
    static State s;
    return s;
}

// The recorder's side of the shared state.
std::optional<Replay> takePending() {
    std::optional<Replay> replay = std::move(state().pending);
    state().pending.reset();
    return replay;
}

void settle(Verdict verdict, std::string line) {
    engine::log("%s", line.c_str());
    state().verdict = verdict;
    state().verdictLine = std::move(line);
}

}  // namespace

void keepIn(std::string folder, std::string gameVersion) {
    state().folder = std::move(folder);
    state().gameVersion = std::move(gameVersion);
}

void playBack(Replay replay) {
    state().pending = std::move(replay);
}

Verdict verdict() {
    return state().verdict;
}

const std::string& verdictLine() {
    return state().verdictLine;
}

long chooseAttemptSeed() {
    State& s = state();
    s.recordValues.clear();
    for (const std::string& key : replayRecordKeys()) {
        s.recordValues.push_back(record::record().get(record::IntKey{key}));
    }
    s.seed = s.pending ? s.pending->seed : static_cast<long>(engine::Clock::epochSeconds());
    return *s.seed;
}

long attemptSeed() {
    const State& s = state();
    return s.seed ? *s.seed : static_cast<long>(engine::Clock::epochSeconds());
}

void endAttemptSetUp() {
    state().seed.reset();
}

void resetForTests() {
    state() = State{};
}

}  // namespace replays

namespace {

AttemptRecorder* hearing = nullptr;

// The generator's 48 bits: seed48 hands back the state it replaces, so putting that straight
// back reads it unchanged.
std::uint64_t generatorState() {
    unsigned short scratch[3] = {0, 0, 0};
    const unsigned short* old = seed48(scratch);
    unsigned short state[3] = {old[0], old[1], old[2]};
    seed48(state);
    return std::uint64_t(state[0]) | std::uint64_t(state[1]) << 16 | std::uint64_t(state[2]) << 32;
}

void setGeneratorState(std::uint64_t value) {
    unsigned short state[3] = {static_cast<unsigned short>(value),
                               static_cast<unsigned short>(value >> 16),
                               static_cast<unsigned short>(value >> 32)};
    seed48(state);
}

std::string describe(const ReplayEnd& end) {
    char digest[20];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(end.digest));
    return end.result + " at step " + std::to_string(end.step) + " with score " +
           std::to_string(end.score) + " and board " + digest;
}

// Written beside its place and renamed over it: a kill never leaves half a replay.
void writeWhole(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            engine::log("replay: [%s] cannot be written", path.string().c_str());
            return;
        }
    }
    std::filesystem::rename(partial, path, error);
    if (error)
        engine::log("replay: [%s] cannot be written (%s)", path.string().c_str(),
                    error.message().c_str());
}

}  // namespace

AttemptRecorder::~AttemptRecorder() {
    stopHearing();
}

void AttemptRecorder::begin(int level, long seed, engine::Size visible, DigestSource digest) {
    replays::endAttemptSetUp();
    if (std::optional<Replay> expected = replays::takePending()) {
        expected_ = std::move(*expected);
        checking_ = true;
        replays::settle(replays::Verdict::Playing,
                        "replay: [level " + std::to_string(level) + "] playing back " +
                            std::to_string(expected_.inputs.size()) + " inputs");
    }
    trial_ = ui::inTrial();
    replay_.level = level;
    replay_.seed = seed;
    replay_.recordValues = replays::state().recordValues;
    const engine::LocalTime now = engine::Clock::localTime();
    replay_.clock = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    replay_.visibleWidth = visible.width;
    replay_.visibleHeight = visible.height;
    digest_ = std::move(digest);
    setUpDraws_ = generatorState();
    begun_ = true;
}

std::uint64_t AttemptRecorder::stepNow() const {
    return engine::Director::instance().getTotalFrames() - base_;
}

// The screen this one replaces runs on until the switch and may draw meanwhile; those draws are
// counted, so a playback, which replaces no screen, can make them too and start the level's
// first step from the same place in the sequence.
void AttemptRecorder::enter() {
    if (!begun_ || entered_) return;
    entered_ = true;
    engine::Director& director = engine::Director::instance();
    base_ = director.getTotalFrames();
    hearing = this;
    director.setInputTap([this](const engine::TapedInput& input) {
        engine::TapedInput relative = input;
        relative.step = input.step - base_;
        replay_.inputs.push_back(relative);
    });
    if (!checking_) {
        const std::optional<int> drawn = rand48DrawsBetween(setUpDraws_, generatorState());
        replayable_ = drawn.has_value();
        replay_.skippedDraws = drawn.value_or(0);
        return;
    }
    setGeneratorState(rand48After(setUpDraws_, expected_.skippedDraws));
    std::vector<engine::TapedInput> tape = expected_.inputs;
    for (engine::TapedInput& input : tape) input.step += base_;
    director.playInputTape(std::move(tape));
    checkService_ = director.addFrameService([this] { checkStep(); });
}

void AttemptRecorder::end(const char* result) {
    if (entered_ && !ended_) finish(result);
}

void AttemptRecorder::leave() {
    if (entered_ && !ended_) finish("left");
    stopHearing();
}

void AttemptRecorder::finish(const std::string& result) {
    ended_ = true;
    const ReplayEnd end{result, stepNow(), score_, digest_()};
    if (checking_) {
        check(end);
    } else {
        keep(end);
    }
}

void AttemptRecorder::keep(const ReplayEnd& end) {
    const std::string& folder = replays::state().folder;
    // A level opened and left untouched (the launch's board closed at once) was no attempt; it
    // must not push out the last one that was.
    if (folder.empty() || replay_.inputs.empty()) return;
    // A designer's trial of a level being made is not the player's attempt at it: it must not
    // push out their last one, nor stand as their best.
    if (trial_) {
        engine::log("replay: [level %d] not kept: a trial from the editor", replay_.level);
        return;
    }
    if (!replayable_) {
        engine::log(
            "replay: [level %d] not kept: the generator was seeded again before the "
            "level started, so no playback could follow it",
            replay_.level);
        return;
    }
    replay_.gameVersion = replays::state().gameVersion;
    replay_.end = end;
    const std::string text = writeReplay(replay_);
    const std::string stem = folder + "/level-" + std::to_string(replay_.level);
    writeWhole(stem + "-last.replay", text);
    const int best = record::record().get(record::levelHightScoreKey(replay_.level));
    if (end.result == "won" && end.score > best) writeWhole(stem + "-best.replay", text);
}

void AttemptRecorder::check(const ReplayEnd& end) {
    checking_ = false;
    engine::Director::instance().removeFrameService(checkService_);
    checkService_ = 0;
    const std::string level = "replay: [level " + std::to_string(replay_.level) + "] ";
    if (end == expected_.end) {
        replays::settle(replays::Verdict::Same, level + "ended the same: " + describe(end));
        return;
    }
    replays::settle(replays::Verdict::Diverged,
                    level + "failed: the playback diverged; the recording ended " +
                        describe(expected_.end) + ", the playback " + describe(end));
}

// Past the recorded end with no end of its own: a left level is compared as it stands, and a
// won or lost one has gone another way.
void AttemptRecorder::checkStep() {
    if (!checking_ || ended_ || stepNow() <= expected_.end.step) return;
    const bool left = expected_.end.result == "left";
    check(ReplayEnd{left ? "left" : "still playing", left ? expected_.end.step : stepNow() - 1,
                    score_, digest_()});
}

void AttemptRecorder::stopHearing() {
    if (checkService_ != 0) {
        engine::Director::instance().removeFrameService(checkService_);
        checkService_ = 0;
    }
    if (hearing != this) return;
    hearing = nullptr;
    engine::Director::instance().setInputTap(nullptr);
}
