// --replay FILE: a recorded attempt played back through the real game, headless or in a window,
// ending in one verdict line: the same end as the recording, or where it went another way.
#pragma once

#include <optional>
#include <string>

#include "engine/Runner.h"
#include "play/rules/ReplayFile.h"

namespace shell {

struct ReplayLoad {
    std::optional<Replay> replay;
    std::string line;  // why the file is refused
};

// Attempts played from now on are kept in the user folder's "replays".
void keepReplays();

// Reads and checks the file; a refused file is named in the line.
ReplayLoad loadReplay(const std::string& file);

// Hands the replay to the next game scene, with the clock set to the recording's start when the
// run is headless. The playback runs on a scratch record in a scratch folder, so the player's
// own record (gold, boosters, stars a replayed win would bank) is never touched.
void preparePlayback(Replay replay, bool headless);
// Once the scratch record exists: writes the record values the replay started from.
void restorePlaybackRecord();
// Removes the scratch folder, after the record is closed.
void dropPlaybackFolder();
// dropPlaybackFolder, and no recorded record left to restore: as before any playback. For tests.
void forgetPlayback();

// After the runner started: why the replay cannot be played on this layout ("" when it can).
std::string playbackProblem(const Replay& replay);

// Steps a headless run until the verdict, or well past the recorded end.
void runHeadlessPlayback(engine::Runner& runner, const Replay& replay);

// The exit code once the playback stopped: 0 when it ended as the recording did (said on the
// terminal too; a divergence is trouble and already there), 1 when it diverged or never got to
// its end.
int finishPlayback();

}  // namespace shell
