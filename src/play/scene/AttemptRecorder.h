// The recording of one attempt at a level, and the playback of one.
//
// Every game scene records its attempt: the seed its random draws start from, the clock, the
// visible area, and every touch and back key the director delivers, with its step counted from
// the step the scene started in. When the level is won or lost, or left before either, the
// attempt is kept in the replay folder as "level-N-last.replay", and a win over the level's best
// score also as "level-N-best.replay". A level left without a single input is not kept, nor a
// level editor's trial.
//
// A playback hands a replay to the next game scene: it draws from the replay's seed, takes its
// inputs from the replay at their steps (live input is dropped), keeps nothing, and checks that
// it ends as the recording did, at the same step with the same result, score and board digest.
// The verdict is logged in one line and kept for the launch to return.
//
// The draws of an attempt: the scene seeds the process-wide lrand48 generator when it is made and
// builds its board from it. The screen it replaces may draw from the same generator until the
// switch; the recording counts those draws and a playback makes as many, so the level's first
// step starts from the same place in the sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "play/rules/ReplayFile.h"

namespace replays {

// Where finished attempts are kept, and the version they say recorded them; an empty folder
// keeps none (tests, and a playback).
void keepIn(std::string folder, std::string gameVersion);
// The next game scene plays this back.
void playBack(Replay replay);

enum class Verdict { None, Playing, Same, Diverged };
Verdict verdict();
// The line the verdict was logged with.
const std::string& verdictLine();

// The seed of the attempt being set up: the replay's during a playback, else the clock's whole
// seconds. Chosen when a game scene is made, with the record values that change play as they
// stand then; the board made inside it reads the seed again.
long chooseAttemptSeed();
long attemptSeed();
// The scene's set-up is over; a board made alone seeds from the clock again.
void endAttemptSetUp();

// Back to no folder, no playback and no verdict (between tests).
void resetForTests();

}  // namespace replays

class AttemptRecorder {
  public:
    // The scene's board digest, read at the end and at a check.
    using DigestSource = std::function<std::uint64_t()>;

    AttemptRecorder() = default;
    AttemptRecorder(const AttemptRecorder&) = delete;
    AttemptRecorder& operator=(const AttemptRecorder&) = delete;
    ~AttemptRecorder();

    // The scene is set up: level number, its seed, and where the generator stands now.
    void begin(int level, long seed, engine::Size visible, DigestSource digest);
    // The scene starts: this step is step 0.
    void enter();
    // The attempt's score changed. Kept here rather than read from the shared score, which the
    // next scene zeroes before this one has gone.
    void noteScore(int score) { score_ = score; }
    // The level is decided ("won" or "lost").
    void end(const char* result);
    // The scene goes: an undecided attempt ends "left".
    void leave();

  private:
    std::uint64_t stepNow() const;
    void finish(const std::string& result);
    void keep(const ReplayEnd& end);
    void check(const ReplayEnd& end);
    void checkStep();
    void stopHearing();

    Replay replay_;
    DigestSource digest_;
    int score_ = 0;
    std::uint64_t setUpDraws_ = 0;  // the generator when the set-up ended
    bool replayable_ = true;
    // Opened from the level editor to be tried out.
    bool trial_ = false;
    std::uint64_t base_ = 0;
    bool begun_ = false;
    bool entered_ = false;
    bool ended_ = false;
    bool checking_ = false;
    Replay expected_;
    int checkService_ = 0;
};
