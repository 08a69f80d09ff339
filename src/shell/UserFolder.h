// Whether the user folder takes files. A folder the game cannot write (a path through a file, a
// read-only disk, another user's folder) still lets the game be played, but nothing of it is
// kept: the player is told once in the terminal and by the save notice on every screen, and the
// writers of the record, the settings and the replays do not try (and complain) one by one.
#pragma once

#include <string>

namespace shell {

// Writes and removes a scratch file in folder; the problem in one line, "" when it can be
// written. The result is what userFolderWritable() answers from then on.
std::string probeUserFolder(const std::string& folder);
// The last probe's answer; true before any probe.
bool userFolderWritable();
// Back to no probe made: writable, as a launch finds it.
void forgetUserFolderProbe();

}  // namespace shell
